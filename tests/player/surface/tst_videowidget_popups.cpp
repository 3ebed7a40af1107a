// The surface's side of its pop-ups on the real engines: opening and filling them, their
// choices reaching the commands, the hover look of their toolbar buttons, loading a subtitle
// file through the settings pop-up, and the properties dialog.

#include "SurfaceTestUtil.h"

#include "AVInfoBox.h"
#include "AVSettingBox.h"
#include "AVSpeedBox.h"
#include "AVToolBox.h"
#include "CToolButton.h"
#include "ZvMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <cmath>
#include <memory>

using namespace SurfaceTest;

namespace {

QPushButton* ButtonByText(QWidget* parent, const QString& text)
{
    for (QPushButton* button : parent->findChildren<QPushButton*>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// The settings pop-up's list whose first item is first: "None Subtitle" or "None Track".
QComboBox* ListStartingWith(AVSettingBox* box, const char* first)
{
    for (QComboBox* combo : box->findChildren<QComboBox*>()) {
        if (combo->count() > 0 && combo->itemText(0) == QLatin1String(first))
            return combo;
    }
    return nullptr;
}

QComboBox* SubtitleList(AVSettingBox* box)
{
    return ListStartingWith(box, "None Subtitle");
}

bool OnScreen(const QWidget* w)
{
    return w->screen()->availableGeometry().contains(w->frameGeometry());
}

} // namespace

class TestVideoWidgetPopups : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void popupsNeedMedia();
    void speedMenuFollowsPopup();
    void settingsPopupFilledFromFile_data();
    void settingsPopupFilledFromFile();
    void settingsChoicesReachEngine();
    void loadSubtitleFromSettingsPopup_data();
    void loadSubtitleFromSettingsPopup();
    void settingsPopupFollowsTheMedia_data();
    void settingsPopupFollowsTheMedia();
    void settingsPopupClosesWhenPlaybackEnds_data();
    void settingsPopupClosesWhenPlaybackEnds();
    void toolPopupReportsTool();
    void propertiesDialog();
};

void TestVideoWidgetPopups::initTestCase()
{
    QVERIFY(!HourClip().isEmpty());
}

void TestVideoWidgetPopups::popupsNeedMedia()
{
    Surface s(1);
    s->Ui().buttonSpeed->click();
    QCOMPARE(VisibleToast(), QStringLiteral("No file currently playing"));
    QVERIFY(!s->SpeedBox());
    s->ShowToastWidget(QString(), true);
    s->Ui().buttonSet->click();
    QCOMPARE(VisibleToast(), QStringLiteral("No file currently playing"));
    QVERIFY(!s->SettingBox());
    s->ShowToastWidget(QString(), true);
    s->SlotClickedInfo();
    QCOMPARE(VisibleToast(), QStringLiteral("No file currently playing"));
    // The tools need no media: a tool chosen on the home page goes out without a path.
    QSignalSpy tool(s.widget.get(), SIGNAL(SignalClickedTool(int, const QString&)));
    s->Ui().buttonToolbox->click();
    QVERIFY(s->ToolBox() && s->ToolBox()->isVisible());
    s->ToolBox()->findChildren<CToolButton*>().at(3)->click();
    QCOMPARE(tool.count(), 1);
    QCOMPARE(tool.first().at(0).toInt(), 3);
    QCOMPARE(tool.first().at(1).toString(), QString());
}

void TestVideoWidgetPopups::speedMenuFollowsPopup()
{
    Surface s(1);
    QVERIFY(s.open(HourClip()));
    QPushButton* speedButton = s->Ui().buttonSpeed;
    speedButton->setAttribute(Qt::WA_UnderMouse, true);
    speedButton->click();
    AVSpeedBox* box = s->SpeedBox();
    QVERIFY(box && box->isVisible());
    QVERIFY(OnScreen(box));
    QVERIFY(!s->canHideToolbar());
    QPushButton* fast = ButtonByText(box, QStringLiteral("1.25x"));
    QVERIFY(fast);
    fast->click();
    QVERIFY(!box->isVisible());
    QCOMPARE(s->PlaySpeed(), 125);
    QCOMPARE(speedButton->text(), QStringLiteral("1.25x"));
    // The button that opened the pop-up lost its hover look when it closed.
    QVERIFY(!speedButton->testAttribute(Qt::WA_UnderMouse));
    QVERIFY(s->canHideToolbar());

    // The context menu's speed entries show the speed chosen in the pop-up.
    emit s->Ui().menuSpeed->aboutToShow();
    QAction* checked = s->Ui().groupSpeed->checkedAction();
    QVERIFY(checked);
    QCOMPARE(checked->text(), QStringLiteral("1.25x"));
    // And a speed chosen in the menu is checked in the pop-up at its next opening.
    for (QAction* action : s->Ui().groupSpeed->actions()) {
        if (action->data().toInt() == 200)
            action->trigger();
    }
    QCOMPARE(s->PlaySpeed(), 200);
    speedButton->click();
    QVERIFY(ButtonByText(box, QStringLiteral("2.0x"))->isChecked());
    box->close();
}

void TestVideoWidgetPopups::settingsPopupFilledFromFile_data()
{
    EngineRows();
}

void TestVideoWidgetPopups::settingsPopupFilledFromFile()
{
    QFETCH(int, dll);
    Surface s(dll);
    const QString clip = HourClip();
    QVERIFY(s.open(clip));
    s->SlotMediaRatioChanged(2);
    s->SlotMediaSubtitleDelayChanged(0.5);

    s->Ui().buttonSet->setAttribute(Qt::WA_UnderMouse, true);
    s->Ui().buttonSet->click();
    AVSettingBox* box = s->SettingBox();
    QVERIFY(box && box->isVisible());
    QVERIFY(OnScreen(box));
    QVERIFY(!s->canHideToolbar());
    // The file's own choices and the delay in force.
    QVERIFY(ButtonByText(box, QStringLiteral("16:9"))->isChecked());
    QCOMPARE(box->GetSubtitleDelay(), 0.5);
    // Only the engine that turns pictures offers the rotate row.
    QCOMPARE(ButtonByText(box, QStringLiteral("Rotate Left"))->isVisibleTo(box), dll == 1);
    box->close();
    QVERIFY(!box->isVisible());
    QVERIFY(!s->Ui().buttonSet->testAttribute(Qt::WA_UnderMouse));

    // Another file: its own ratio, and no delay yet.
    s->Ui().buttonStop->click();
    QTRY_COMPARE_WITH_TIMEOUT(Page(*s.widget), 0, kWait);
    QVERIFY(s.open(ZvTest::Fixture(QStringLiteral("video_only.mp4"))));
    s->SlotClickedSet(1);
    QVERIFY(ButtonByText(box, QStringLiteral("Default Ratio"))->isChecked());
    QCOMPARE(box->GetSubtitleDelay(), 0.0);
    box->close();
}

void TestVideoWidgetPopups::settingsChoicesReachEngine()
{
    Surface s(1);
    const QString clip = HourClip();
    QVERIFY(s.open(clip));
    s->SlotClickedSet(0);
    AVSettingBox* box = s->SettingBox();
    QVERIFY(box);
    ButtonByText(box, QStringLiteral("1:1"))->click();
    QCOMPARE(s.engine()->getPropertyInfoMap().value(QStringLiteral("ratio")).toInt(), 3);
    QCOMPARE(s->ListManager()->GetAVInfoByPath(clip).value(QStringLiteral("ratio")).toInt(), 3);
    // "Left Channel" is the channel list's second item: the engine gets channel 0.
    emit box->SignalAudioChannelChanged(0);
    QCOMPARE(s.engine()->getPropertyInfoMap().value(QStringLiteral("channel")).toInt(), 0);
    QCOMPARE(VisibleToast(), QStringLiteral("Switched to left channel"));
    ButtonByText(box, QStringLiteral("+"))->setEnabled(true);
    ButtonByText(box, QStringLiteral("+"))->click();
    QVERIFY(std::abs(s->SubtitleDelay() - 0.1) < 1e-6);
    box->close();
}

void TestVideoWidgetPopups::loadSubtitleFromSettingsPopup_data()
{
    EngineRows();
}

void TestVideoWidgetPopups::loadSubtitleFromSettingsPopup()
{
    QFETCH(int, dll);
    QTemporaryDir dir;
    const QString clip = dir.filePath(QStringLiteral("movie.mp4"));
    QVERIFY(QFile::copy(ZvTest::Fixture(QStringLiteral("clip.mp4")), clip));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("subs")));
    const QString subtitle = dir.filePath(QStringLiteral("subs/other.ass"));
    QVERIFY(QFile::copy(ZvTest::Fixture(QStringLiteral("sub/clip.ass")), subtitle));

    Surface s(dll);
    QVERIFY(s.open(clip));
    s->SlotClickedSet(2);
    AVSettingBox* box = s->SettingBox();
    QVERIFY(box);
    QComboBox* list = SubtitleList(box);
    QVERIFY(list);
    QCOMPARE(list->count(), 1);

    // The file dialog starts in the media's folder; the user picks the subtitle there.
    QString startFolder;
    QTimer::singleShot(0, [&]() {
        QTRY_VERIFY(qobject_cast<QFileDialog*>(QApplication::activeModalWidget()));
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        startFolder = dialog->directory().absolutePath();
        dialog->selectFile(subtitle);
        QMetaObject::invokeMethod(dialog, "accept");
    });
    ButtonByText(box, QStringLiteral("Load"))->click();
    QCOMPARE(startFolder, QFileInfo(clip).absolutePath());
    QTRY_COMPARE_WITH_TIMEOUT(s.engine()->getVideoCurrentSubtitle(), subtitle, kWait);
    // The pop-up's list shows the new file 100 ms later, and the choice is stored with the file.
    QTRY_COMPARE(list->count(), 2);
    QCOMPARE(list->currentText(), QStringLiteral("other.ass"));
    const AVInfo info = s->ListManager()->GetAVInfoByPath(clip);
    QCOMPARE(info.value(QStringLiteral("subtitle_select")).toString(), subtitle);
    QVERIFY(info.value(QStringLiteral("subtitle_list")).toString().contains(subtitle));
    box->close();
}

void TestVideoWidgetPopups::settingsPopupFollowsTheMedia_data()
{
    QTest::addColumn<int>("dll");
    QTest::addColumn<QString>("move");
    for (int dll : {0, 1}) {
        const char* e = dll ? "qtav" : "vlc";
        for (const char* move : {"next", "end of file", "hand-off"})
            QTest::addRow("%s: %s", e, move) << dll << QString::fromLatin1(move);
    }
}

// With the settings pop-up open, the next file plays: the pop-up lists that file's tracks and
// subtitles, and a track or subtitle it still offered for the file before is not stored for
// the new one.
void TestVideoWidgetPopups::settingsPopupFollowsTheMedia()
{
    QFETCH(int, dll);
    QFETCH(QString, move);
    QTemporaryDir dir;
    // Two sound tracks and a subtitle beside it; then one sound track and no subtitle.
    const QString first = dir.filePath(QStringLiteral("first.mkv"));
    QVERIFY(QFile::copy(ZvTest::Fixture(QStringLiteral("two_audio.mkv")), first));
    const QString firstSubtitle = dir.filePath(QStringLiteral("first.ass"));
    QVERIFY(QFile::copy(ZvTest::Fixture(QStringLiteral("sub/clip.ass")), firstSubtitle));
    const QString second = dir.filePath(QStringLiteral("second.mp4"));
    QVERIFY(QFile::copy(ZvTest::Fixture(QStringLiteral("clip.mp4")), second));

    Surface s(dll);
    s->AddMediaFiles({first, second});
    QVERIFY(s.open(first));
    s->SlotClickedSet(1);
    AVSettingBox* box = s->SettingBox();
    QVERIFY(box && box->isVisible());
    QComboBox* tracks = ListStartingWith(box, "None Track");
    QComboBox* subtitles = SubtitleList(box);
    QVERIFY(tracks && subtitles);
    QTRY_COMPARE(tracks->count(), 3);
    const int firstsSecondTrack = tracks->itemData(2).toInt();

    if (move == QLatin1String("next"))
        s->SlotClickedNext();
    else if (move == QLatin1String("hand-off"))
        s->OpenMediaFile(second);
    // At the end of the first file the Play List order goes on to the second.
    QTRY_COMPARE_WITH_TIMEOUT(s->GetMediaFilePath(), second, kWait);
    QVERIFY(box->isVisible());
    QTRY_COMPARE(tracks->count(), 2);
    QCOMPARE(subtitles->count(), 1);
    QVERIFY(!subtitles->isEnabled());

    // What the pop-up offered for the first file is no choice for the second.
    emit box->SignalAudioTrackChanged(firstsSecondTrack);
    emit box->SignalSubtitleFileChanged(firstSubtitle);
    const AVInfo info = s.store()->GetAVInfoByPath(second);
    QVERIFY(info.value(QStringLiteral("track")).toInt() != firstsSecondTrack);
    QVERIFY(!info.contains(QStringLiteral("subtitle_select")));
    QVERIFY(!s.engine()->getPropertyInfoMap().contains(QStringLiteral("subtitle_select")) ||
            s.engine()->getPropertyInfoMap().value(QStringLiteral("subtitle_select")).toString() != firstSubtitle);
    box->close();
    s->StopPlayMedia();
}

void TestVideoWidgetPopups::settingsPopupClosesWhenPlaybackEnds_data()
{
    QTest::addColumn<int>("dll");
    QTest::addColumn<bool>("stop");
    for (int dll : {0, 1}) {
        const char* e = dll ? "qtav" : "vlc";
        QTest::addRow("%s: the last entry ends", e) << dll << false;
        QTest::addRow("%s: stopped", e) << dll << true;
    }
}

// Once nothing plays any more (the playlist ended, or the user stopped), the settings pop-up
// closes with the home page: it named the tracks of a media that is gone. (Going on to the next
// entry keeps it open: settingsPopupFollowsTheMedia.)
void TestVideoWidgetPopups::settingsPopupClosesWhenPlaybackEnds()
{
    QFETCH(int, dll);
    QFETCH(bool, stop);
    QTemporaryDir dir;
    const QString clip = dir.filePath(QStringLiteral("only.mkv"));
    QVERIFY(QFile::copy(ZvTest::Fixture(QStringLiteral("two_audio.mkv")), clip));
    Surface s(dll);
    QVERIFY(s.open(clip));
    s->SlotClickedSet(1);
    AVSettingBox* box = s->SettingBox();
    QVERIFY(box && box->isVisible());
    QTRY_COMPARE(ListStartingWith(box, "None Track")->count(), 3);
    QSignalSpy ended(s.engine(), SIGNAL(SignalMediaEnd()));
    if (stop)
        s->StopPlayMedia();
    else
        QVERIFY(ended.wait(kWait));
    QTRY_COMPARE_WITH_TIMEOUT(s.page(), 0, kWait);
    QTRY_VERIFY(!box->isVisible());
    // It opens again with the next media.
    QVERIFY(s.open(clip));
    s->SlotClickedSet(1);
    QVERIFY(box->isVisible());
    box->close();
    s->StopPlayMedia();
}

void TestVideoWidgetPopups::toolPopupReportsTool()
{
    Surface s(1);
    const QString clip = HourClip();
    QVERIFY(s.open(clip));
    QSignalSpy tool(s.widget.get(), SIGNAL(SignalClickedTool(int, const QString&)));
    s->Ui().buttonToolbox->click();
    AVToolBox* box = s->ToolBox();
    QVERIFY(box && box->isVisible());
    QVERIFY(OnScreen(box));
    box->findChildren<CToolButton*>().at(1)->click();
    QVERIFY(!box->isVisible());
    QCOMPARE(tool.count(), 1);
    QCOMPARE(tool.first().at(0).toInt(), 1);
    QCOMPARE(tool.first().at(1).toString(), clip);
    // The context menu's tool entries say the same.
    s->Ui().actionTools.at(4)->trigger();
    QCOMPARE(tool.count(), 2);
    QCOMPARE(tool.last().at(0).toInt(), 4);
}

void TestVideoWidgetPopups::propertiesDialog()
{
    Surface s(1);
    QVERIFY(s.open(HourClip()));
    bool shown = false;
    QTimer::singleShot(0, [&]() {
        QTRY_VERIFY(qobject_cast<AVInfoBox*>(QApplication::activeModalWidget()));
        auto* box = qobject_cast<AVInfoBox*>(QApplication::activeModalWidget());
        shown = box->parentWidget() == s.widget.get();
        box->reject();
    });
    s->Ui().actionProperties->trigger();
    QVERIFY(shown);
}

ZV_TEST_MAIN(TestVideoWidgetPopups)
#include "tst_videowidget_popups.moc"
