#include "SurfaceTestUtil.h"

#include "../../common/media/MediaTestUtil.h"

#include "AVUrlBox.h"
#include "ZvHandleSlider.h"
#include "ZvLineEdits.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <memory>

using namespace SurfaceTest;

class TestVideoWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void resume_data();
    void resume();
    void resumeShowsKeptPlace_data();
    void resumeShowsKeptPlace();
    void resumeTimerActsOnItsOwnMedia_data();
    void resumeTimerActsOnItsOwnMedia();
    void endSequence_data();
    void endSequence();
    void endWithoutPlaybackGoesNoFurther_data();
    void endWithoutPlaybackGoesNoFurther();
    void quittingRecordsPosition_data();
    void quittingRecordsPosition();
    void failuresShowToastAndInvalidEntry_data();
    void failuresShowToastAndInvalidEntry();
    void failureReplacingPlayingMedia_data();
    void failureReplacingPlayingMedia();
    void refusedSubtitleNamedInToast_data();
    void refusedSubtitleNamedInToast();

    void openFolderPlaysMediaOnly();
    void dropAddsOnlyMedia();
    void clicks();
    void volumeFromRecord_data();
    void volumeFromRecord();
    void urlBox_data();
    void urlBox();
    void urlLoggedAndFolderRecordedSafely();
};

void TestVideoWidget::initTestCase()
{
    QVERIFY(!HourClip().isEmpty());
    QVERIFY(QFile::exists(ZvTest::Fixture(QStringLiteral("clip.mp4"))));
}

// ---------------------------------------------------------------------------------------------

void TestVideoWidget::resume_data()
{
    QTest::addColumn<int>("dll");
    QTest::addColumn<int>("storedPos");
    QTest::addColumn<int>("storedDuration");
    QTest::addColumn<bool>("remember");
    QTest::addColumn<bool>("expectSeek");
    for (int dll : {0, 1}) {
        const char* e = dll ? "qtav" : "vlc";
        QTest::addRow("%s: 10 min of 60", e) << dll << 600000 << 3600000 << true << true;
        QTest::addRow("%s: 59:59 of 60", e) << dll << 3599000 << 3600000 << true << false;
        QTest::addRow("%s: length not recorded", e) << dll << 600000 << 0 << true << true;
        QTest::addRow("%s: remember_spot off", e) << dll << 600000 << 3600000 << false << false;
    }
}

void TestVideoWidget::resume()
{
    QFETCH(int, dll);
    QFETCH(int, storedPos);
    QFETCH(int, storedDuration);
    QFETCH(bool, remember);
    QFETCH(bool, expectSeek);
    Surface s(dll);
    SetGroupValue(QStringLiteral("General"), QStringLiteral("remember_spot"), remember);
    const QString clip = HourClip();
    s.store()->AddListItems(QStringList{clip});
    if (storedDuration > 0)
        s.store()->UpdateListItemDuration(clip, storedDuration, true);
    s.store()->UpdateListItemPos(clip, storedPos);
    s.store()->UpdateListItemState(clip, 0);

    QVERIFY(s.open(clip));
    if (expectSeek) {
        QTRY_VERIFY_WITH_TIMEOUT(s.pos() >= storedPos, kWait);
        QVERIFY(s.pos() < storedPos + 60000);
    } else {
        // Well past the 500 ms of the resume timer, the clip still plays from its start.
        QTRY_VERIFY_WITH_TIMEOUT(s.pos() >= 1500, kWait);
        QVERIFY2(s.pos() < 60000, qPrintable(QString::number(s.pos())));
    }
}

// 10 s at 25 pictures a second whose every picture shows its number in twelve bars
// (MediaTest::FrameNumber), a key frame each second, with sound, in a container of the suffix.
static QString BarredClip(const QString& suffix)
{
    return ZvTest::MakeFixture(
        QStringLiteral("resume_barred.%1").arg(suffix),
        {"-f", "lavfi", "-i",
         "nullsrc=size=320x180:rate=25:duration=10,format=yuv420p,"
         "geq=lum='if(mod(floor(N/pow(2\\,floor(X*12/W)))\\,2)\\,235\\,16)':cb=128:cr=128",
         "-f", "lavfi", "-i", "sine=frequency=440:duration=10", "-c:v", "libx264", "-preset", "ultrafast", "-g",
         "25", "-pix_fmt", "yuv420p", "-c:a", "aac", "-b:a", "64k"});
}

// The time of the picture the surface shows; -1 for none yet.
static qint64 ShownPictureMs(Surface& s)
{
    QImage picture;
    if (s.engine()->type() == BaseMedia::kMediaType_QtVlc) {
        auto* widget = qobject_cast<VlcWidgetVideo*>(s.engine()->MediaWidget());
        if (widget)
            picture = widget->showsSeekPicture() ? widget->seekPicture() : widget->videoSink()->acquire();
    } else if (auto* player = s.engine()->findChild<QtAV::AVPlayer*>()) {
        picture = player->displayedFrame().toImage();
    }
    return picture.isNull() ? -1 : qint64(MediaTest::FrameNumber(picture)) * 40;
}

void TestVideoWidget::resumeShowsKeptPlace_data()
{
    QTest::addColumn<int>("dll");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("vlc: ts") << 0 << "ts";
    QTest::newRow("vlc: mp4") << 0 << "mp4";
}

// Started again, a media kept 6.5 s in shows its picture there from the first: never the file's
// first picture (libVLC showed it for up to 2.5 s while the label ran from the place: it landed
// before the place in a transport stream and its clock waited for the place's time stamp). A few
// starts, as it came at some only.
void TestVideoWidget::resumeShowsKeptPlace()
{
    QFETCH(int, dll);
    QFETCH(QString, suffix);
    const QString clip = BarredClip(suffix);
    QVERIFY(!clip.isEmpty());
    const qint64 kept = 6500;
    for (int start = 0; start < 3; ++start) {
        Surface s(dll);
        s.store()->AddListItems(QStringList{clip});
        s.store()->UpdateListItemDuration(clip, 10000, true);
        s.store()->UpdateListItemPos(clip, int(kept));
        s.store()->UpdateListItemState(clip, 0);
        // each picture shown: its time, the time told with it, and when since the open
        struct Seen
        {
            qint64 picture, told, at;
        };
        QVector<Seen> seen;
        QElapsedTimer clock;
        clock.start();
        s->OpenMediaFile(clip);
        QTimer poll;
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, this, [&] {
            const qint64 picture = ShownPictureMs(s);
            if (picture >= 0 && (seen.isEmpty() || seen.last().picture != picture))
                seen.append({picture, s.pos(), clock.elapsed()});
        });
        poll.start();
        auto text = [&] {
            QStringList list;
            for (const Seen& one : qAsConst(seen))
                list << QString("%1(%2)@%3").arg(one.picture).arg(one.told).arg(one.at);
            return list.join(' ');
        };
        // the place, or the first key frame after it in a transport stream (within a second here)
        QTRY_VERIFY2_WITH_TIMEOUT(!seen.isEmpty() && seen.last().picture > kept + 100, qPrintable(text()), kWait);
        poll.stop();
        qDebug() << "start" << start << "pictures shown: time (time told) @ ms since the open:" << text();
        for (const Seen& one : qAsConst(seen)) {
            QVERIFY2(one.picture >= kept - 40 && one.told >= kept - 40,
                     qPrintable(QString("start %1: picture of %2 ms shown, %3 ms told, for the place kept at %4 ms: %5")
                                    .arg(start)
                                    .arg(one.picture)
                                    .arg(one.told)
                                    .arg(kept)
                                    .arg(text())));
        }
        QVERIFY2(seen.first().picture <= kept + 1000, qPrintable(text()));
    }
}

void TestVideoWidget::resumeTimerActsOnItsOwnMedia_data()
{
    EngineRows();
}

void TestVideoWidget::resumeTimerActsOnItsOwnMedia()
{
    QFETCH(int, dll);
    Surface s(dll);
    const QString a = HourClip();
    const QString b = ZvTest::Fixture(QStringLiteral("clip.mp4"));
    // a resumes at 10 minutes; b was left 2 s into its 3 s, too near its end to resume.
    s.store()->AddListItems(QStringList{a, b});
    s.store()->UpdateListItemDuration(a, 3600000, true);
    s.store()->UpdateListItemPos(a, 600000);
    s.store()->UpdateListItemDuration(b, 3000, true);
    s.store()->UpdateListItemPos(b, 2000);

    QSignalSpy started(s.engine(), SIGNAL(SignalMediaStarted()));
    s->OpenMediaFile(a);
    QVERIFY(started.wait(kWait));
    // b within 500 ms of a's start: a's timer must not move b to b's stored 2 s.
    s->OpenMediaFile(b);
    QTRY_VERIFY_WITH_TIMEOUT(started.count() >= 2, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(s.engine()->GetMediaFilePath().endsWith(QLatin1String("clip.mp4")), kWait);
    QSignalSpy ended(s.engine(), SIGNAL(SignalMediaEnd()));
    QTRY_VERIFY_WITH_TIMEOUT(s.pos() >= 600 || ended.count() > 0, kWait);
    QVERIFY2(ended.isEmpty() && s.pos() < 1900, qPrintable(QString::number(s.pos())));
}

// ---------------------------------------------------------------------------------------------

void TestVideoWidget::endSequence_data()
{
    QTest::addColumn<int>("dll");
    QTest::addColumn<int>("order");
    QTest::addColumn<bool>("incognito");
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<bool>("playsAgain");
    for (int dll : {0, 1}) {
        const char* e = dll ? "qtav" : "vlc";
        QTest::addRow("%s: Play List, last entry, full screen", e) << dll << 2 << false << true << false;
        QTest::addRow("%s: Loop One", e) << dll << 1 << false << false << true;
        QTest::addRow("%s: Loop All, incognito", e) << dll << 3 << true << false << false;
    }
}

void TestVideoWidget::endSequence()
{
    QFETCH(int, dll);
    QFETCH(int, order);
    QFETCH(bool, incognito);
    QFETCH(bool, fullScreen);
    QFETCH(bool, playsAgain);
    Surface s(dll);
    SettingManager::SetRecordValue(QStringLiteral("play_order"), order);
    SettingManager::SetRecordValue(QStringLiteral("av_private"), incognito);
    const QString clip = ZvTest::Fixture(QStringLiteral("video_only.mp4"));

    QSignalSpy started(s.engine(), SIGNAL(SignalMediaStarted()));
    QSignalSpy ended(s.engine(), SIGNAL(SignalMediaEnd()));
    QVERIFY(s.open(clip));
    QCOMPARE(s.store()->GetListCount(), incognito ? 0 : 1);
    if (fullScreen) {
        s->Ui().buttonFull->click();
        QCOMPARE(s->DisplayMode, int(VideoWidget::kModeFullScreen));
    }
    QVERIFY(ended.wait(kWait));
    if (playsAgain) {
        QTRY_VERIFY_WITH_TIMEOUT(started.count() == 2, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(s.page() != 0, kWait);
        QVERIFY(s.pos() < 1500);
        QCOMPARE(s.engine()->GetMediaFilePath(), clip);
    } else {
        QCOMPARE(s.page(), 0);
        QVERIFY(!s->Ui().sliderPos->isVisible());
        QVERIFY(!s->Ui().buttonPlay->isChecked());
        QTRY_COMPARE(s->DisplayMode, int(VideoWidget::kModeDocked));
        QVERIFY(!s->Ui().buttonFull->isChecked());
        QVERIFY(!started.wait(800));
        QCOMPARE(started.count(), 1);
    }
}

void TestVideoWidget::endWithoutPlaybackGoesNoFurther_data()
{
    EngineRows();
}

void TestVideoWidget::endWithoutPlaybackGoesNoFurther()
{
    QFETCH(int, dll);
    Surface s(dll);
    SettingManager::SetRecordValue(QStringLiteral("play_order"), int(AVListManager::LoopOne));
    // Garbage: the libVLC engine starts it and ends it at position 0, the other engine refuses it.
    const QString clip = ZvTest::Fixture(QStringLiteral("corrupt.mp4"));
    QSignalSpy started(s.engine(), SIGNAL(SignalMediaStarted()));
    QSignalSpy ended(s.engine(), SIGNAL(SignalMediaEnd()));
    QSignalSpy changed(s.widget.get(), SIGNAL(SignalMediaFileChanged()));
    s->OpenMediaFile(clip);
    QTRY_VERIFY_WITH_TIMEOUT(ended.count() > 0 || !VisibleToast().isEmpty(), kWait);
    // It goes no further: the surface stays home and the file is not played again ("Loop One"
    // would start it once more). libVLC's one start of it may still come after its failure was
    // told (on a busy machine its notifications come late); the surface shows nothing of it.
    QVERIFY(!QTest::qWaitFor(
        [&] { return started.count() > 1 || s.page() != 0 || s->Ui().buttonPlay->isChecked(); }, 1500));
    QVERIFY(started.count() <= 1);
    QCOMPARE(s.page(), 0);
    QVERIFY(!s->Ui().buttonPlay->isChecked());
    if (!ended.isEmpty())
        QVERIFY(!changed.isEmpty());
}

void TestVideoWidget::quittingRecordsPosition_data()
{
    EngineRows();
}

void TestVideoWidget::quittingRecordsPosition()
{
    QFETCH(int, dll);
    const QString clip = HourClip();
    {
        Surface s(dll);
        QVERIFY(s.open(clip));
        QTRY_VERIFY_WITH_TIMEOUT(s->Ui().sliderPos->GetSliderPos() >= 1000, kWait);
    }
    AVListManager store;
    const AVInfo info = store.GetAVInfoByPath(clip);
    QVERIFY2(info.value(QStringLiteral("pos")).toInt() >= 1000, qPrintable(info.value("pos").toString()));
    QCOMPARE(info.value(QStringLiteral("valid")).toBool(), true);
}

void TestVideoWidget::failuresShowToastAndInvalidEntry_data()
{
    QTest::addColumn<int>("dll");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("toast");
    for (int dll : {0, 1}) {
        const char* e = dll ? "qtav" : "vlc";
        // The failing file by name only.
        QTest::addRow("%s: missing file", e) << dll << QDir::temp().filePath("zv-missing/none.mp4")
                                             << "Invalid file: none.mp4";
        QTest::addRow("%s: garbage file", e) << dll << ZvTest::Fixture("corrupt.mp4") << "Invalid file: corrupt.mp4";
        QTest::addRow("%s: refused URL", e) << dll << "http://127.0.0.1:9/none.mp4"
                                            << "Unable to open the network URL: none.mp4";
    }
}

void TestVideoWidget::failuresShowToastAndInvalidEntry()
{
    QFETCH(int, dll);
    QFETCH(QString, path);
    QFETCH(QString, toast);
    Surface s(dll);
    s->OpenMediaFile(path);
    QTRY_COMPARE_WITH_TIMEOUT(VisibleToast(), toast, kWait);
    // A failure stays up long enough to be read: five seconds, not the one of a confirmation.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<ZvWidgets::ZvToastWidget*>(w) && w->isVisible()) {
            auto* timer = w->findChild<QTimer*>();
            QVERIFY(timer && timer->isActive());
            QCOMPARE(timer->interval(), 5000);
        }
    }
    QCOMPARE(s.page(), 0);
    QTRY_COMPARE(s.store()->GetAVInfoByPath(path).value(QStringLiteral("valid")).toBool(), false);
    QCOMPARE(s.store()->GetListCount(), 1);
}

void TestVideoWidget::failureReplacingPlayingMedia_data()
{
    EngineRows();
}

// A refused URL opened while a clip plays fails as a URL that could not be opened, not as a
// stream that broke off: what the clip reached, also in reports still on their way when the URL
// was asked for, is not the URL's.
void TestVideoWidget::failureReplacingPlayingMedia()
{
    QFETCH(int, dll);
    Surface s(dll);
    QVERIFY(s.open(HourClip()));
    QTRY_VERIFY_WITH_TIMEOUT(s.pos() >= 500, kWait);
    // The engine's clock moves on while no event is handled: its report of that is on its way.
    const qint64 before = s.pos();
    QElapsedTimer spent;
    spent.start();
    while (s.pos() <= before + 100 && spent.elapsed() < kWait)
        QThread::msleep(10);
    const QString url = QStringLiteral("http://127.0.0.1:9/none.mp4");
    s->OpenMediaFile(url);
    QTRY_COMPARE_WITH_TIMEOUT(VisibleToast(), QStringLiteral("Unable to open the network URL: none.mp4"), kWait);
    QTRY_COMPARE(s.store()->GetAVInfoByPath(url).value(QStringLiteral("valid")).toBool(), false);
}

void TestVideoWidget::refusedSubtitleNamedInToast_data()
{
    EngineRows();
}

// A subtitle file beside the media that the engine will not load: the media plays, and a toast
// names the file for five seconds.
void TestVideoWidget::refusedSubtitleNamedInToast()
{
    QFETCH(int, dll);
    QTemporaryDir dir;
    const QString media = dir.filePath(QStringLiteral("film.mp4"));
    QVERIFY(QFile::copy(ZvTest::Fixture(QStringLiteral("sub/clip.mp4")), media));
    {
        QFile huge(dir.filePath(QStringLiteral("film.srt")));
        QVERIFY(huge.open(QIODevice::WriteOnly));
        QVERIFY(huge.resize(64 * 1024 * 1024)); // sparse, beyond what is read
    }
    Surface s(dll);
    QVERIFY(s.open(media));
    QTRY_COMPARE_WITH_TIMEOUT(VisibleToast(), QStringLiteral("Cannot load the subtitle file: film.srt"), kWait);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<ZvWidgets::ZvToastWidget*>(w) && w->isVisible()) {
            auto* timer = w->findChild<QTimer*>();
            QVERIFY(timer && timer->isActive());
            QCOMPARE(timer->interval(), 5000);
        }
    }
    QVERIFY(s.engine()->getVideoCurrentSubtitle().isEmpty());
    QVERIFY(s.page() != 0);
}

// ---------------------------------------------------------------------------------------------

void TestVideoWidget::openFolderPlaysMediaOnly()
{
    Surface s(0);
    QTemporaryDir dir;
    QVERIFY(QFile::copy(ZvTest::Fixture(QStringLiteral("video_only.mp4")), dir.filePath(QStringLiteral("a.MKV"))));
    QFile text(dir.filePath(QStringLiteral("b.txt")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not media");
    text.close();

    s->OpenMediaFolder(dir.path());
    QTRY_VERIFY_WITH_TIMEOUT(s.page() != 0, kWait);
    QCOMPARE(s.engine()->GetMediaFilePath(), dir.filePath(QStringLiteral("a.MKV")));
    QCOMPARE(s.store()->GetListCount(), 1);
}

void TestVideoWidget::dropAddsOnlyMedia()
{
    Surface s(1);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    const QString folder = dir.filePath(QStringLiteral("folder"));
    // Name order, whatever the case: B.mp4 comes before c.mp3.
    QVERIFY(QFile::copy(ZvTest::Fixture(QStringLiteral("audio.mp3")), folder + QStringLiteral("/c.mp3")));
    QVERIFY(QFile::copy(ZvTest::Fixture(QStringLiteral("video_only.mp4")), folder + QStringLiteral("/B.mp4")));
    QFile(folder + QStringLiteral("/notes.txt")).open(QIODevice::WriteOnly);
    QFile x(dir.filePath(QStringLiteral("x.txt")));
    QVERIFY(x.open(QIODevice::WriteOnly));
    x.close();

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(folder), QUrl::fromLocalFile(x.fileName()),
                  QUrl(QStringLiteral("http://127.0.0.1:9/stream.mp4"))});
    QSignalSpy front(s.widget.get(), SIGNAL(SignalBringToFront()));
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    static_cast<QObject*>(s.widget.get())->event(&drop);
    QCOMPARE(front.count(), 1);
    QCOMPARE(s.store()->GetListCount(), 2);
    QCOMPARE(s.store()->GetAVInfoByIndex(0).value(QStringLiteral("path")).toString(), folder + QStringLiteral("/B.mp4"));
    QCOMPARE(s.store()->GetAVInfoByIndex(1).value(QStringLiteral("path")).toString(), folder + QStringLiteral("/c.mp3"));
    QTRY_VERIFY_WITH_TIMEOUT(s.page() != 0, kWait);
    QCOMPARE(s.engine()->GetMediaFilePath(), folder + QStringLiteral("/B.mp4"));
}

void TestVideoWidget::clicks()
{
    Surface s(1);
    QVERIFY(s.open(HourClip()));
    VideoWidget* w = s.widget.get();
    QSignalSpy clicked(w, SIGNAL(SignalMouseClicked()));
    QSignalSpy doubled(w, SIGNAL(SignalMouseDoubleClicked()));
    const QPoint spot(200, 100);

    // A release away from the press point is a drag, never a click.
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, spot);
    QMouseEvent move(QEvent::MouseMove, spot + QPoint(40, 0), w->mapToGlobal(spot + QPoint(40, 0)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, spot + QPoint(40, 0));
    QVERIFY(!clicked.wait(600));

    // A press on the position slider's row is no click either.
    const QPoint sliderRow(200, w->height() - 60);
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, sliderRow);
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, sliderRow);
    QVERIFY(!clicked.wait(600));

    // A double click is not also a click.
    QTest::mouseDClick(w, Qt::LeftButton, Qt::NoModifier, spot);
    QCOMPARE(doubled.count(), 1);
    QVERIFY(!clicked.wait(600));
    QTRY_VERIFY(w->Ui().buttonFull->isChecked());
    w->Ui().buttonFull->click();

    // A release at the press point toggles playback after 300 ms.
    QVERIFY(w->Ui().buttonPlay->isChecked());
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, spot);
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, spot);
    QVERIFY(clicked.isEmpty());
    QVERIFY(clicked.wait(1000));
    QCOMPARE(clicked.count(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!w->Ui().buttonPlay->isChecked(), kWait);
}

void TestVideoWidget::volumeFromRecord_data()
{
    QTest::addColumn<int>("dll");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("slider");
    QTest::addColumn<double>("engine");
    QTest::addColumn<bool>("muted");
    for (int dll : {0, 1}) {
        const char* e = dll ? "qtav" : "vlc";
        QTest::addRow("%s: 150", e) << dll << 150 << 100 << 1.5 << false;
        QTest::addRow("%s: 250", e) << dll << 250 << 50 << 0.5 << false;
        QTest::addRow("%s: -3", e) << dll << -3 << 50 << 0.5 << false;
        QTest::addRow("%s: 0 (muted)", e) << dll << 0 << 0 << 0.0 << true;
    }
}

void TestVideoWidget::volumeFromRecord()
{
    QFETCH(int, dll);
    QFETCH(int, stored);
    QFETCH(int, slider);
    QFETCH(double, engine);
    QFETCH(bool, muted);
    Reset(dll);
    SettingManager::SetRecordValue(QStringLiteral("play_volume"), stored);
    VideoWidget w;
    w.ListManager()->RemoveAllItem();
    w.show();
    QCOMPARE(w.Ui().sliderVol->value(), slider);
    QCOMPARE(w.Ui().buttonVol->isChecked(), muted);
    // Nothing was applied or stored at construction.
    QCOMPARE(SettingManager::GetRecordValue(QStringLiteral("play_volume")).toInt(), stored);

    QSignalSpy started(w.Engine(), SIGNAL(SignalMediaStarted()));
    w.OpenMediaFile(ZvTest::Fixture(QStringLiteral("clip.mp4")));
    QVERIFY(started.wait(kWait));
    // libVLC's silent output has no volume to read back; the other engine's output has.
    if (dll == 1)
        QTRY_COMPARE_WITH_TIMEOUT(qRound(EngineVolume(w.Engine()) * 100), qRound(engine * 100), kWait);
}

void TestVideoWidget::urlBox_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("error");
    QTest::newRow("padded https") << "  https://example.com/live/index.m3u8 \t" << true << "";
    QTest::newRow("rtmp") << "rtmp://x" << false << "Invalid network URL";
    QTest::newRow("no scheme") << "abc" << false << "Invalid network URL";
    QTest::newRow("empty") << "   " << false << "The input field cannot be empty";
}

void TestVideoWidget::urlBox()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(QString, error);
    AVUrlBox box;
    auto* edit = box.findChild<ZvWidgets::ZvClearEdit*>();
    auto* err = box.findChild<QLabel*>(QStringLiteral("label_err"));
    QVERIFY(edit && err);
    edit->setText(text);
    QTimer::singleShot(0, &box, [&box]() {
        box.findChild<QPushButton*>(QStringLiteral("button_ok"))->click();
        if (box.isVisible())
            box.reject();
    });
    const int result = box.exec();
    QCOMPARE(result == QDialog::Accepted, accepted);
    QCOMPARE(err->text(), error);
    if (accepted)
        QCOMPARE(box.GetInputUrl(), text.trimmed());
    else
        QCOMPARE(edit->property("error").toBool(), true);
}

void TestVideoWidget::urlLoggedAndFolderRecordedSafely()
{
    Surface s(1);
    SettingManager::SetRecordValue(QStringLiteral("last_folder"), QStringLiteral("/kept"));
    s->AddMediaFiles({QStringLiteral("https://user:secret@127.0.0.1:9/a/video.mp4?token=abc")});
    QCOMPARE(SettingManager::GetRecordValue(QStringLiteral("last_folder")).toString(), QStringLiteral("/kept"));
    QCOMPARE(s.store()->GetListCount(), 1);
}

ZV_TEST_MAIN(TestVideoWidget)
#include "tst_videowidget.moc"
