// The main window's commands under a real X server: media tool launches (the player hides and
// comes back, refused and impossible launches keep it in view, a tool opened for the playing
// file starts at its position) and the default-player question.
#include "AVToolBox.h"
#include "AssocManager.h"
#include "BaseMedia.h"
#include "MainView.h"
#include "SettingOptions.h"
#include "TestSupport.h"
#include "ToolBox.h"
#include "VideoBox.h"
#include "VideoWidget.h"
#include "WindowTestUtil.h"
#include "ZvApplication.h"
#include "ZvMarkBox.h"
#include "ZvMessageBox.h"
#include "ZvTipWidget.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

using WindowTest::ModalAnswer;

namespace {

QString LongClip()
{
    return ZvTest::MakeFixture(QStringLiteral("hour.mp4"),
                               {"-f", "lavfi", "-i", "testsrc=size=64x48:rate=1:duration=3600", "-c:v", "libx264",
                                "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-g", "600"});
}

// Plays the long clip from its start and waits until it has played for a while.
bool PlayLongClip(VideoWidget* video, qint64 atLeastMs)
{
    video->OpenMediaFile(LongClip());
    return QTest::qWaitFor([&] { return video->GetMediaCurrentPos() >= atLeastMs; }, 30000);
}

QStringList ShownToasts()
{
    QStringList texts;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* toast = qobject_cast<ZvWidgets::ZvToastWidget*>(w); toast && toast->isVisible())
            texts << toast->text();
    }
    return texts;
}

QStringList Labels(QWidget* box)
{
    QStringList texts;
    for (QLabel* label : box->findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

} // namespace

class TestMainViewCommands : public QObject
{
    Q_OBJECT
private slots:
    // Outside its own test the default-player question stays away.
    void cleanup() { ZvMarkBox::SetMark(QStringLiteral("not_ask_default_again"), true); }

    void cropRequestForAudioWarnsAndPlaybackGoesOn_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<bool>("hidden");
        QTest::newRow("crop") << 2 << false;
        QTest::newRow("gif") << 3 << false;
        // From the command line while the window is hidden: the refusal shows the player.
        QTest::newRow("crop, window hidden") << 2 << true;
    }

    void cropRequestForAudioWarnsAndPlaybackGoesOn()
    {
        QFETCH(int, tool);
        QFETCH(bool, hidden);
        MainView view;
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        VideoWidget* video = view.GetVideoWidget();
        QVERIFY(PlayLongClip(video, 500));
        if (hidden)
            view.hide();

        QStringList texts;
        ModalAnswer<ZvWidgets::ZvMessageBox> answer([&](ZvWidgets::ZvMessageBox* box) {
            texts = Labels(box);
            box->reject();
        });
        view.SlotClickedTool(tool, ZvTest::Fixture(QStringLiteral("audio.mp3")));
        QCOMPARE(answer.count(), 1);
        QVERIFY2(texts.join(QLatin1Char('|')).contains(QStringLiteral("holds sound only")), qPrintable(texts.join('|')));
        QVERIFY(!view.GetToolBox());
        QVERIFY(view.isVisible());
        // Playback went on: the same file, still moving.
        QCOMPARE(video->GetMediaFilePath(), LongClip());
        const qint64 pos = video->GetMediaCurrentPos();
        QTRY_VERIFY_WITH_TIMEOUT(video->GetMediaCurrentPos() > pos, 10000);
    }

    void toolForThePlayingFileStartsAtItsPositionAndThePlayerComesBack()
    {
        MainView view;
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        VideoWidget* video = view.GetVideoWidget();
        QVERIFY(PlayLongClip(video, 3000));
        const qint64 pos = video->GetMediaCurrentPos();

        view.SlotClickedTool(0, LongClip());
        QPointer<ToolBox> box = view.GetToolBox();
        QVERIFY(box);
        QVERIFY(!view.isVisible());
        QTRY_VERIFY(box->isVisible());
        QCOMPARE(box->windowTitle(), AVToolBox::GetToolTitle(AVToolBox::kTool_Edit));
        QVERIFY(!box->windowTitle().isEmpty());
        // The player stopped; the preview starts where the player was.
        QTRY_COMPARE(video->GetMediaFilePath(), QString());
        BaseMedia* preview = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((preview = box->videoBox()->engine()) && preview->mediaCurrentPos() >= pos, 30000);

        // A second request only brings the open tools window back.
        view.SlotClickedTool(0, ZvTest::Fixture(QStringLiteral("clip.mp4")));
        QCOMPARE(view.GetToolBox(), box.data());

        box->close();
        QTRY_VERIFY(!box);
        QCOMPARE(view.GetToolBox(), static_cast<ToolBox*>(nullptr));
        QTRY_VERIFY(view.isVisible());
    }

    void toolWindowThatCannotBeMadeBringsThePlayerBack()
    {
        MainView view;
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.hide();
        // No tools window exists for this id.
        view.SlotClickedTool(9, LongClip());
        QVERIFY(!view.GetToolBox());
        QTRY_VERIFY(view.isVisible());
        QTRY_VERIFY(ShownToasts().contains(QStringLiteral("This media tool could not be opened")));
    }

    void defaultQuestionOnlyWithNothingClaimedAndNoAnswer_data()
    {
        QTest::addColumn<QStringList>("claimed");
        QTest::addColumn<bool>("remembered");
        QTest::addColumn<bool>("asked");
        QTest::newRow("nothing claimed, never answered") << QStringList() << false << true;
        QTest::newRow("a type claimed") << QStringList{QStringLiteral("mp4")} << false << false;
        QTest::newRow("don't ask again") << QStringList() << true << false;
    }

    void defaultQuestionOnlyWithNothingClaimedAndNoAnswer()
    {
        QFETCH(QStringList, claimed);
        QFETCH(bool, remembered);
        QFETCH(bool, asked);
        {
            // A claim holds only with the player's desktop entry installed.
            const QString entry = ZvTest::TempHome() + QStringLiteral("/data/applications/RlPlayer.desktop");
            QDir().mkpath(QFileInfo(entry).absolutePath());
            QFile file(entry);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[Desktop Entry]\nType=Application\nName=Test\nExec=true %F\n");
            file.close();
            AssocManager manager;
            manager.SetFileUserChoice(claimed, true);
            QCOMPARE(manager.GetAssocExts(), claimed);
            QVERIFY(QFile::remove(entry));
        }
        ZvMarkBox::SetMark(QStringLiteral("not_ask_default_again"), remembered);

        QString text;
        ModalAnswer<ZvMarkBox> answer([&](ZvMarkBox* box) {
            text = Labels(box).join(QLatin1Char('|'));
            // "Cancel" with the box ticked: never asked again.
            box->findChild<QCheckBox*>()->setChecked(true);
            box->reject();
        });
        MainView view;
        view.SlotApplyDefault();
        QCOMPARE(answer.count() > 0, asked);
        if (asked) {
            QVERIFY2(text.contains(QStringLiteral("as your default media player?")), qPrintable(text));
            QVERIFY(ZvMarkBox::IsMarked(QStringLiteral("not_ask_default_again")));
            const int before = answer.count();
            view.SlotApplyDefault();
            QCOMPARE(answer.count(), before);
        }
    }

    void defaultPlayerSetOnlyWhenConfirmed()
    {
        // No desktop entry of the player is installed in the test's folders, so the desktop's
        // lists cannot name it: the failure is told, not a success.
        MainView view;
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.SlotClickedDefault();
        const QString reason =
            QStringLiteral("Failed to set as default player: the program is not installed for the desktop");
        QTRY_VERIFY(ShownToasts().contains(reason));
        QVERIFY(!ShownToasts().contains(QStringLiteral("Default player set successfully")));
        // Nothing is stored as claimed, so the first-start question still comes.
        QVERIFY(AssocManager().GetAssocExts().isEmpty());
        ZvMarkBox::SetMark(QStringLiteral("not_ask_default_again"), false);
        ModalAnswer<ZvMarkBox> answer([](ZvMarkBox* box) { box->reject(); });
        view.SlotApplyDefault();
        QCOMPARE(answer.count(), 1);

        // The failure stays to be read (a short note has gone after a second)...
        QTest::qWait(1500);
        QVERIFY(ShownToasts().contains(reason));
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* toast = qobject_cast<ZvWidgets::ZvToastWidget*>(w); toast && toast->text() == reason)
                toast->close();
        }
        QVERIFY(!ShownToasts().contains(reason));
        // ...and the preferences' switch goes back off, with the same reason told.
        GeneralOption page(nullptr);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        auto* sw = page.findChildren<QPushButton*>(QStringLiteral("button_switch")).last();
        QVERIFY(!sw->isChecked());
        sw->click();
        QVERIFY(!sw->isChecked());
        QVERIFY(AssocManager().GetAssocExts().isEmpty());
        QTRY_VERIFY(ShownToasts().contains(reason));
    }
};

int main(int argc, char** argv)
{
    ZvTest::PrepareEnvironment();
    // No system lists or desktop entries reach the association checks.
    qputenv("XDG_DATA_DIRS", QFile::encodeName(ZvTest::TempHome() + QStringLiteral("/no-share")));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(ZvTest::TempHome() + QStringLiteral("/no-etc")));
    qunsetenv("XDG_CURRENT_DESKTOP");
    ZvApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    WindowTest::StartApplication(app);
    TestMainViewCommands tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_mainview_commands_xvfb.moc"
