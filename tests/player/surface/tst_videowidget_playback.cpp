// The player surface between files: the owner's playback state through an open, a pause, a stop
// and a failure, very short media going on to the next entry, failures leaving full screen, Previous and Next (also while an entry is still opening), the time
// label after a seek while paused, and the window fitted to the video; a track stored by an
// earlier version as libVLC's id is played and stored as its place.

#include "SurfaceTestUtil.h"

#include "PlaybackOwner.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QScreen>
#include <QShortcut>
#include <QUrl>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVBoxLayout>

using namespace SurfaceTest;

namespace {

// 0.12 s of pictures: ends before the first position report.
QString ShortClip()
{
    return ZvTest::MakeFixture(QStringLiteral("short012.mp4"),
                               {"-f", "lavfi", "-i", "testsrc=size=64x48:rate=25:duration=0.12", "-c:v", "libx264",
                                "-preset", "ultrafast", "-pix_fmt", "yuv420p"});
}

// Copies of the long clip under distinct names, listed in this order.
QStringList ListedCopies(Surface& s, const QTemporaryDir& dir, int count)
{
    QStringList files;
    for (int i = 0; i < count; ++i) {
        const QString file = dir.filePath(QStringLiteral("entry%1.mp4").arg(i));
        if (!QFile::exists(file))
            QFile::copy(LongClip(), file);
        files << file;
    }
    s->AddMediaFiles(files);
    return files;
}

QString Playing(Surface& s)
{
    return s.page() != 0 ? s.engine()->GetMediaFilePath() : QString();
}

// Ten seconds of a flat grey 720x576 picture stored with the given sample aspect: MPEG-2 in
// MPEG-PS for a name ending in .mpg, else H.264.
QString ShapeClip(const QString& name, const QString& sar)
{
    QStringList args{"-f", "lavfi", "-i",
                     QStringLiteral("color=c=0x808080:size=720x576:rate=25:duration=10,setsar=%1").arg(sar)};
    if (name.endsWith(QLatin1String(".mpg")))
        args << "-c:v" << "mpeg2video" << "-q:v" << "4" << "-f" << "vob";
    else
        args << "-c:v" << "libx264" << "-preset" << "ultrafast" << "-pix_fmt" << "yuv420p";
    return ZvTest::MakeFixture(name, args);
}

// The width and height of the grey picture as drawn in the engine's widget, measured across its
// middle.
QSize DrawnPicture(QWidget* widget)
{
    const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int width = 0;
    for (int x = 0; x < image.width(); ++x)
        width += qGray(image.pixel(x, image.height() / 2)) > 64 ? 1 : 0;
    int height = 0;
    for (int y = 0; y < image.height(); ++y)
        height += qGray(image.pixel(image.width() / 2, y)) > 64 ? 1 : 0;
    return QSize(width, height);
}

bool DrawnWithAspect(const QSize& drawn, double aspect)
{
    return drawn.height() > 0 && qAbs(double(drawn.width()) / drawn.height() - aspect) < 0.03;
}

QByteArray Shape(const QSize& drawn)
{
    return QStringLiteral("drawn %1x%2").arg(drawn.width()).arg(drawn.height()).toLatin1();
}

} // namespace

class TestVideoWidgetPlayback : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(QFileInfo::exists(ShortClip())); }
    void stateFollowsPlayback_data();
    void stateFollowsPlayback();
    void shortClipGoesOn_data();
    void shortClipGoesOn();
    void failureLeavesFullScreenAndRetitles_data();
    void failureLeavesFullScreenAndRetitles();
    void stepThroughList_data();
    void stepThroughList();
    void previousWhileNextOpens_data();
    void previousWhileNextOpens();
    void playToggleWhileNextOpens_data();
    void playToggleWhileNextOpens();
    void inputActsOnItsMedia_data();
    void inputActsOnItsMedia();
    void randomOrderStaysInList_data();
    void randomOrderStaysInList();
    void pauseStandsAtItsPicture_data();
    void pauseStandsAtItsPicture();
    void pausedSeekMovesLabel_data();
    void pausedSeekMovesLabel();
    void lengthLabelAlike_data();
    void lengthLabelAlike();
    void fitWindowToVideo_data();
    void fitWindowToVideo();
    void brokenStreamShowsToast_data();
    void brokenStreamShowsToast();
    void earlierTrackIdStoredAsPlace();
    void chosenRatioStaysWithItsFile_data();
    void chosenRatioStaysWithItsFile();
};

void TestVideoWidgetPlayback::stateFollowsPlayback_data()
{
    EngineRows();
}

// The owner's state through a file's life, and the page that shows it: home until the start,
// the video page while open (paused too), home again after a stop; a file that cannot be read
// ends home, the request failed.
void TestVideoWidgetPlayback::stateFollowsPlayback()
{
    QFETCH(int, dll);
    using State = PlaybackOwner::State;
    Surface s(dll);
    PlaybackOwner* owner = s->Playback();
    QVERIFY(owner);
    QCOMPARE(owner->GetState(), State::Idle);
    QSignalSpy announced(owner, &PlaybackOwner::SignalStateChanged);

    s->OpenMediaFile(LongClip());
    QCOMPARE(owner->GetState(), State::Opening);
    QVERIFY(!owner->IsOpen());
    QCOMPARE(s.page(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(owner->GetState(), State::Playing, kWait);
    QVERIFY(owner->IsOpen());
    QCOMPARE(s.page(), 2);
    QCOMPARE(announced.first().first().value<State>(), State::Opening);

    s.engine()->PauseMediaPlay(true);
    QTRY_COMPARE_WITH_TIMEOUT(owner->GetState(), State::Paused, kWait);
    QCOMPARE(s.page(), 2);
    QVERIFY(!s->Ui().buttonPlay->isChecked());

    s->StopPlayMedia();
    QTRY_COMPARE_WITH_TIMEOUT(owner->GetState(), State::Idle, kWait);
    QVERIFY(!owner->IsOpen());
    QCOMPARE(s.page(), 0);
    QCOMPARE(s->GetMediaFilePath(), QString());

    s->OpenMediaFile(ZvTest::Fixture(QStringLiteral("corrupt.mp4")));
    QTRY_VERIFY_WITH_TIMEOUT(VisibleToast().startsWith(QStringLiteral("Invalid file: ")), kWait);
    QTRY_COMPARE(s.page(), 0);
    QVERIFY(!owner->IsOpen());
    // libVLC may report a start for data it cannot play; the failure then closes a started media.
    const State failed = owner->GetState();
    QVERIFY2(failed == State::Failed || (dll == 0 && failed == State::Idle), qPrintable(QString::number(int(failed))));
}

void TestVideoWidgetPlayback::shortClipGoesOn_data()
{
    QTest::addColumn<int>("dll");
    QTest::addColumn<int>("order");
    for (int dll : {0, 1}) {
        const char* e = dll ? "qtav" : "vlc";
        QTest::addRow("%s: Play List goes to the next entry", e) << dll << int(AVListManager::PlayList);
        QTest::addRow("%s: Loop One plays it again", e) << dll << int(AVListManager::LoopOne);
    }
}

void TestVideoWidgetPlayback::shortClipGoesOn()
{
    QFETCH(int, dll);
    QFETCH(int, order);
    Surface s(dll);
    SettingManager::SetRecordValue(QStringLiteral("play_order"), order);
    const QString shortClip = ShortClip();
    const QString second = LongClip();
    s->AddMediaFiles({shortClip, second});
    QSignalSpy started(s.engine(), SIGNAL(SignalMediaStarted()));
    QSignalSpy ended(s.engine(), SIGNAL(SignalMediaEnd()));
    s->OpenMediaFile(shortClip);
    QVERIFY(ended.wait(kWait));
    QTRY_VERIFY_WITH_TIMEOUT(started.count() >= 2, kWait);
    if (order == AVListManager::PlayList) {
        QTRY_COMPARE_WITH_TIMEOUT(Playing(s), second, kWait);
    } else {
        QVERIFY(ended.count() >= 1);
        QTRY_VERIFY_WITH_TIMEOUT(ended.count() >= 2, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(started.count() >= 3, kWait);
        QCOMPARE(s.engine()->GetMediaFilePath(), shortClip);
    }
    s->StopPlayMedia();
}

void TestVideoWidgetPlayback::failureLeavesFullScreenAndRetitles_data()
{
    EngineRows();
}

// A file that fails after another played: the surface goes home, leaves full screen and
// tells the window to retitle itself (it then reads no file).
void TestVideoWidgetPlayback::failureLeavesFullScreenAndRetitles()
{
    QFETCH(int, dll);
    Surface s(dll);
    QVERIFY(s.open(LongClip()));
    s->Ui().buttonFull->click();
    QCOMPARE(s->DisplayMode, int(VideoWidget::kModeFullScreen));
    QSignalSpy changed(s.widget.get(), SIGNAL(SignalMediaFileChanged()));

    const QString corrupt = ZvTest::Fixture(QStringLiteral("corrupt.mp4"));
    s->OpenMediaFile(corrupt);
    QTRY_VERIFY_WITH_TIMEOUT(VisibleToast().startsWith(QStringLiteral("Invalid file: ")), kWait);
    QTRY_COMPARE(s.page(), 0);
    QTRY_COMPARE(s->DisplayMode, int(VideoWidget::kModeDocked));
    QVERIFY(!s->Ui().buttonFull->isChecked());
    QTRY_VERIFY(!changed.isEmpty());
    QCOMPARE(s->GetMediaFilePath(), QString());
}

void TestVideoWidgetPlayback::stepThroughList_data()
{
    QTest::addColumn<int>("dll");
    QTest::addColumn<int>("from");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<int>("to");
    for (int dll : {0, 1}) {
        const char* e = dll ? "qtav" : "vlc";
        QTest::addRow("%s: Next in the middle", e) << dll << 1 << true << 2;
        QTest::addRow("%s: Previous in the middle", e) << dll << 1 << false << 0;
        QTest::addRow("%s: Next at the end wraps", e) << dll << 2 << true << 0;
        QTest::addRow("%s: Previous at the start wraps", e) << dll << 0 << false << 2;
    }
}

void TestVideoWidgetPlayback::stepThroughList()
{
    QFETCH(int, dll);
    QFETCH(int, from);
    QFETCH(bool, forward);
    QFETCH(int, to);
    QTemporaryDir dir;
    Surface s(dll);
    const QStringList files = ListedCopies(s, dir, 3);
    QVERIFY(s.open(files.at(from)));
    QTRY_VERIFY_WITH_TIMEOUT(s.sliderPos() > 0, kWait);
    if (forward)
        s->Ui().buttonNext->click();
    else
        s->Ui().buttonPre->click();
    QTRY_COMPARE_WITH_TIMEOUT(Playing(s), files.at(to), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(s->Ui().buttonPlay->isChecked(), kWait);
    s->StopPlayMedia();
}

void TestVideoWidgetPlayback::previousWhileNextOpens_data()
{
    QTest::addColumn<int>("dll");
    QTest::addColumn<int>("count");
    for (int dll : {0, 1}) {
        const char* e = dll ? "qtav" : "vlc";
        QTest::addRow("%s: two entries", e) << dll << 2;
        QTest::addRow("%s: three entries", e) << dll << 3;
    }
}

// Previous right after Next, before the entry Next chose has started, goes back to the entry
// that played (neither pausing the opening one nor stepping back from the old one).
void TestVideoWidgetPlayback::previousWhileNextOpens()
{
    QFETCH(int, dll);
    QFETCH(int, count);
    QTemporaryDir dir;
    Surface s(dll);
    const QStringList files = ListedCopies(s, dir, count);
    QVERIFY(s.open(files.at(0)));
    QTRY_VERIFY_WITH_TIMEOUT(s.sliderPos() > 0, kWait);
    QSignalSpy started(s.engine(), SIGNAL(SignalMediaStarted()));
    s->SlotClickedNext();
    QVERIFY(started.isEmpty());
    s->SlotClickedPre();
    QTRY_VERIFY_WITH_TIMEOUT(!started.isEmpty(), kWait);
    QTRY_COMPARE_WITH_TIMEOUT(Playing(s), files.at(0), kWait);
    // It plays (the request did not toggle anything into a pause) and stays.
    QTRY_VERIFY_WITH_TIMEOUT(s->Ui().buttonPlay->isChecked(), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(s.engine()->isMediaPlaying(), kWait);
    QVERIFY(!started.wait(1000) || Playing(s) == files.at(0));
    QCOMPARE(Playing(s), files.at(0));
    s->StopPlayMedia();
}

void TestVideoWidgetPlayback::playToggleWhileNextOpens_data()
{
    EngineRows();
}

// Play/Pause (Space) pressed just as the playlist hands over to its next entry: the engine
// already plays the next one, the surface has not had its start yet, the entry before is still
// shown. The next entry plays, neither paused at its start nor skipped. (At the end of an entry
// the surface shows nothing while the next opens; a press then only asks again for the entry
// already opening.)
void TestVideoWidgetPlayback::playToggleWhileNextOpens()
{
    QFETCH(int, dll);
    QTemporaryDir dir;
    Surface s(dll);
    const QStringList files = ListedCopies(s, dir, 3);
    PlaybackOwner* owner = s->Playback();

    // Connected before the surface's own handling of the engine (made at the first open), so
    // the press comes between the engine's start and the surface's.
    bool armed = false;
    int pressed = 0;
    PlaybackOwner::State stateAtPress = PlaybackOwner::State::Idle;
    connect(s.engine(), &BaseMedia::SignalMediaStarted, s.widget.get(), [&]() {
        if (!armed || pressed++)
            return;
        stateAtPress = owner->GetState();
        s->Ui().buttonPlay->click();
    });
    QVERIFY(s.open(files.at(0)));
    QTRY_VERIFY_WITH_TIMEOUT(s.sliderPos() > 0, kWait);
    armed = true;
    s->SlotClickedNext();
    QTRY_VERIFY_WITH_TIMEOUT(pressed > 0, kWait);
    QCOMPARE(stateAtPress, PlaybackOwner::State::Opening);

    QTRY_COMPARE_WITH_TIMEOUT(Playing(s), files.at(1), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(s->Ui().buttonPlay->isChecked(), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(s.engine()->isMediaPlaying(), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(s.pos() >= 1000, kWait);
    QCOMPARE(Playing(s), files.at(1));
    QCOMPARE(owner->GetState(), PlaybackOwner::State::Playing);
    QCOMPARE(pressed, 1);
    s->StopPlayMedia();
}

void TestVideoWidgetPlayback::inputActsOnItsMedia_data()
{
    QTest::addColumn<int>("dll");
    QTest::addColumn<QString>("input");
    for (int dll : {0, 1}) {
        const char* e = dll ? "qtav" : "vlc";
        for (const char* input : {"click", "start_pause", "play_forward", "play_backward"})
            QTest::addRow("%s: %s", e, input) << dll << QString::fromLatin1(input);
    }
}

// A click on the picture, Space, Right or Left made in the last moment before the playlist
// hands over to its next entry (the engine already plays the next one, the surface still shows
// the one before) acts on the media it was made on, or on nothing: never on the next entry,
// which starts at its beginning and plays on, also once the click's double-click wait is over.
void TestVideoWidgetPlayback::inputActsOnItsMedia()
{
    QFETCH(int, dll);
    QFETCH(QString, input);
    QTemporaryDir dir;
    Surface s(dll);
    const QStringList files = ListedCopies(s, dir, 2);
    PlaybackOwner* owner = s->Playback();

    // Connected before the surface's own handling of the engine (made at the first open), so
    // the input comes between the engine's start and the surface's.
    bool armed = false;
    int made = 0;
    int keys = 0;
    QElapsedTimer sinceStart;
    connect(s.engine(), &BaseMedia::SignalMediaStarted, s.widget.get(), [&]() {
        if (!armed || made++)
            return;
        sinceStart.start();
        QCOMPARE(owner->GetState(), PlaybackOwner::State::Opening);
        if (input == QLatin1String("click")) {
            QTest::mouseClick(s.widget.get(), Qt::LeftButton, {}, QPoint(400, 200));
            return;
        }
        for (QShortcut* key : s->findChildren<QShortcut*>()) {
            if (key->objectName() == input) {
                ++keys;
                emit key->activated();
            }
        }
    });
    s->RegisterMediaShortcuts(); // the window keys, as the main window has them
    QVERIFY(s.open(files.at(0)));
    QTRY_VERIFY_WITH_TIMEOUT(s.sliderPos() > 0, kWait);
    // far enough in that a step back would land well into the next entry too
    s.engine()->seekMediaPos(8000);
    QTRY_VERIFY_WITH_TIMEOUT(s.sliderPos() >= 8000, kWait);
    armed = true;
    s->SlotClickedNext();
    QTRY_VERIFY_WITH_TIMEOUT(made > 0, kWait);
    QCOMPARE(keys, input == QLatin1String("click") ? 0 : 1);

    QTRY_COMPARE_WITH_TIMEOUT(Playing(s), files.at(1), kWait);
    QCOMPARE(owner->GetState(), PlaybackOwner::State::Playing);
    // A second and more of the next entry, played from its start (never further in than the
    // time since it started): the double-click wait (300 ms) is long over, and a pause or a
    // seek would have shown.
    QTRY_VERIFY_WITH_TIMEOUT(s.pos() >= 1500, kWait);
    const qint64 pos = s.pos();
    QVERIFY2(pos <= sinceStart.elapsed() + 1000, qPrintable(QStringLiteral("%1 ms into the next entry after %2 ms")
                                                                 .arg(pos)
                                                                 .arg(sinceStart.elapsed())));
    QCOMPARE(owner->GetState(), PlaybackOwner::State::Playing);
    QVERIFY(s->Ui().buttonPlay->isChecked());
    QVERIFY(s.engine()->isMediaPlaying());
    QCOMPARE(Playing(s), files.at(1));
    s->StopPlayMedia();
}

void TestVideoWidgetPlayback::randomOrderStaysInList_data()
{
    EngineRows();
}

// In the Random order Next and Previous both draw an entry of the list; pressed in any order,
// each press ends with an entry of the list playing.
void TestVideoWidgetPlayback::randomOrderStaysInList()
{
    QFETCH(int, dll);
    QTemporaryDir dir;
    Surface s(dll);
    SettingManager::SetRecordValue(QStringLiteral("play_order"), int(AVListManager::Random));
    const QStringList files = ListedCopies(s, dir, 3);
    QVERIFY(s.open(files.at(0)));
    const bool presses[] = {true, false, false, true, true, false};
    for (bool forward : presses) {
        QTRY_VERIFY_WITH_TIMEOUT(s.engine()->isMediaPlaying(), kWait);
        if (forward)
            s->SlotClickedNext();
        else
            s->SlotClickedPre();
        QTRY_VERIFY_WITH_TIMEOUT(files.contains(Playing(s)) && s->Ui().buttonPlay->isChecked(), kWait);
    }
    QCOMPARE(s.store()->GetListCount(), 3);
    s->StopPlayMedia();
}

void TestVideoWidgetPlayback::pauseStandsAtItsPicture_data()
{
    EngineRows();
}

// Paused, the bar stands at the place of the picture paused on, and that place is the one kept:
// the FFmpeg-based engine told its place four times a second and nothing at the pause, so the bar
// and the kept place stood up to a quarter of a second before the picture.
void TestVideoWidgetPlayback::pauseStandsAtItsPicture()
{
    QFETCH(int, dll);
    Surface s(dll);
    QVERIFY(s.open(LongClip()));
    for (int n = 0; n < 3; ++n) {
        QVERIFY(s.pauseAt(s.pos() + 700));
        const qint64 picture = s.pos();
        QVERIFY2(qAbs(s.sliderPos() - picture) <= 40,
                 qPrintable(QString("bar at %1 ms, paused on %2 ms").arg(s.sliderPos()).arg(picture)));
        auto kept = [&] { return s.store()->GetAVInfoByPath(LongClip()).value(QStringLiteral("pos")).toLongLong(); };
        QTRY_VERIFY2(qAbs(kept() - picture) <= 40, qPrintable(QString("kept %1 ms, paused on %2 ms").arg(kept()).arg(picture)));
        s.engine()->PauseMediaPlay(false);
        QTRY_VERIFY_WITH_TIMEOUT(s->Ui().buttonPlay->isChecked(), kWait);
    }
}

void TestVideoWidgetPlayback::pausedSeekMovesLabel_data()
{
    EngineRows();
}

void TestVideoWidgetPlayback::pausedSeekMovesLabel()
{
    QFETCH(int, dll);
    Surface s(dll);
    QVERIFY(s.open(LongClip()));
    QVERIFY(s.pauseAt(500));
    const QLabel* elapsed = s->Ui().labelElapsed;
    s.engine()->seekMediaPos(12000);
    QTRY_COMPARE_WITH_TIMEOUT(elapsed->text(), QStringLiteral("00:00:12"), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(s.sliderPos() >= 11500 && s.sliderPos() <= 12500, kWait);
    QVERIFY(!s->Ui().buttonPlay->isChecked());
    s->StopPlayMedia();
}

void TestVideoWidgetPlayback::lengthLabelAlike_data()
{
    QTest::addColumn<int>("dll");
    QTest::addColumn<QString>("format");
    for (const char* format : {"mpg", "ts"}) {
        QTest::addRow("vlc %s", format) << 0 << QString::fromLatin1(format);
        QTest::addRow("qtav %s", format) << 1 << QString::fromLatin1(format);
    }
}

// Forty seconds of an MPEG program or transport stream read 40 s long on both engines: libVLC's
// length of a program stream ends at its last picture's start (39.993 s), the FFmpeg-based
// engine's at its end (40.020 s), and the label cut both at the whole second; libVLC's length of
// a transport stream counts from its first clock reference, a second before the first picture
// here (40.96 s).
void TestVideoWidgetPlayback::lengthLabelAlike()
{
    QFETCH(int, dll);
    QFETCH(QString, format);
    const QString clip = format == QLatin1String("mpg")
        ? ZvTest::MakeFixture(QStringLiteral("forty.mpg"),
                              {"-f", "lavfi", "-i", "testsrc2=size=160x120:rate=25:duration=40", "-c:v",
                               "mpeg1video", "-q:v", "8", "-g", "25", "-f", "mpeg"})
        : ZvTest::MakeFixture(QStringLiteral("forty.ts"),
                              {"-f", "lavfi", "-i", "testsrc2=size=160x120:rate=25:duration=40", "-c:v",
                               "mpeg2video", "-q:v", "8", "-g", "25", "-muxdelay", "1", "-f", "mpegts"});
    Surface s(dll);
    QVERIFY(s.open(clip));
    QTRY_VERIFY_WITH_TIMEOUT(s.engine()->mediaStopPos() > 0, kWait);
    QTRY_COMPARE_WITH_TIMEOUT(s->Ui().labelTotal->text(), QStringLiteral("00:00:40"), kWait);
    s->StopPlayMedia();
}

void TestVideoWidgetPlayback::fitWindowToVideo_data()
{
    QTest::addColumn<int>("dll");
    QTest::addColumn<int>("suit");
    for (int dll : {0, 1}) {
        const char* e = dll ? "qtav" : "vlc";
        QTest::addRow("%s: fit the window", e) << dll << 1;
        QTest::addRow("%s: full screen", e) << dll << 2;
    }
}

// suit_type 1 sizes the window to the video (never enlarged beyond it) and centres it; 2 goes
// full screen.
void TestVideoWidgetPlayback::fitWindowToVideo()
{
    QFETCH(int, dll);
    QFETCH(int, suit);
    Reset(dll);
    SetGroupValue(QStringLiteral("Play"), QStringLiteral("suit_type"), suit);
    QWidget top;
    auto* layout = new QVBoxLayout(&top);
    layout->setContentsMargins(0, 30, 0, 0); // a bar above the surface
    auto* surface = new VideoWidget(&top);
    layout->addWidget(surface);
    surface->ListManager()->RemoveAllItem();
    top.resize(900, 700);
    top.show();
    QVERIFY(QTest::qWaitForWindowExposed(&top));

    // Wider than the surface's narrowest (its toolbar), smaller than the screen.
    surface->OpenMediaFile(ZvTest::MakeFixture(QStringLiteral("wide700.mp4"),
                                               {"-f", "lavfi", "-i", "testsrc=size=700x400:rate=10:duration=5", "-c:v",
                                                "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p"}));
    QTRY_COMPARE_WITH_TIMEOUT(Page(*surface), 2, kWait);
    if (suit == 2) {
        QTRY_VERIFY_WITH_TIMEOUT(surface->Ui().buttonFull->isChecked(), kWait);
        QCOMPARE(surface->DisplayMode, int(VideoWidget::kModeFullScreen));
    } else {
        const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(avail.width() >= 700 && avail.height() >= 430, "the screen is too small for the clip");
        QTRY_COMPARE_WITH_TIMEOUT(surface->size(), QSize(700, 400), kWait);
        QCOMPARE(top.size(), QSize(700, 430));
        QCOMPARE(top.geometry().topLeft(),
                 QPoint(avail.x() + (avail.width() - 700) / 2, avail.y() + (avail.height() - 430) / 2));
        QVERIFY(!surface->Ui().buttonFull->isChecked());
    }
    surface->StopPlayMedia();
    QTRY_COMPARE_WITH_TIMEOUT(Page(*surface), 0, kWait);
}

void TestVideoWidgetPlayback::brokenStreamShowsToast_data()
{
    EngineRows();
}

// A network stream that breaks off right after it opened (the server promises the file and
// hangs up after its first part) never played: the surface says it could not open the URL,
// as for a URL that cannot be reached, and goes home.
void TestVideoWidgetPlayback::brokenStreamShowsToast()
{
    QFETCH(int, dll);
    const QString clip = ZvTest::MakeFixture(
        QStringLiteral("faststart20.mp4"), {"-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=20", "-c:v",
                                            "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-g", "250",
                                            "-movflags", "+faststart"});
    HostileServer server;
    QVERIFY(server.port > 0);
    Surface s(dll);
    const qint64 size = QFileInfo(clip).size();
    const QString url = server.url(QStringLiteral("/cut/broken.mp4?file=%1&bytes=%2")
                                       .arg(QString::fromUtf8(QUrl::toPercentEncoding(clip)))
                                       .arg(size / 4));
    s->OpenMediaFile(url);
    QTRY_VERIFY_WITH_TIMEOUT(VisibleToast().startsWith(QStringLiteral("Unable to open the network URL: ")), kWait);
    QTRY_COMPARE_WITH_TIMEOUT(s.page(), 0, kWait);
}

// A film whose second sound an earlier version stored as libVLC's own id 2 (picture 0, sound
// 1, sound 2), with libVLC chosen: that track plays, and the store keeps its place from then on.
void TestVideoWidgetPlayback::earlierTrackIdStoredAsPlace()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString film = dir.filePath(QStringLiteral("film.mkv"));
    QVERIFY(QFile::copy(ZvTest::Fixture(QStringLiteral("two_audio.mkv")), film));
    Reset(0);
    const QJsonObject earlier{{"add_time", 1765000000}, {"brightness", 0}, {"channel", 4}, {"contrast", 0},
                              {"duration", 0}, {"file_size", 0}, {"hue", 0}, {"is_url", false},
                              {"is_video", true}, {"path", film}, {"pos", 0}, {"ratio", 0},
                              {"saturation", 0}, {"track", 2}, {"valid", true}};
    QVERIFY(QDir().mkpath(AVListManager::GetAVPath()));
    QFile list(AVListManager::GetAVPath() + QStringLiteral("avfiles.json"));
    QVERIFY(list.open(QIODevice::WriteOnly | QIODevice::Truncate));
    list.write(QJsonDocument(QJsonArray{earlier}).toJson());
    list.close();

    VideoWidget widget;
    widget.resize(800, 500);
    widget.show();
    AVListManager* store = widget.ListManager();
    QCOMPARE(store->GetListCount(), 1);
    QCOMPARE(store->GetRecordInfoByIndex(0).value(AVListManager::kTrackVlcIdKey).toInt(), 2);
    widget.OpenMediaFile(film);
    QTRY_VERIFY_WITH_TIMEOUT(!store->GetRecordInfoByIndex(0).contains(AVListManager::kTrackVlcIdKey), kWait);
    QCOMPARE(store->GetRecordInfoByIndex(0).value(QStringLiteral("track")).toInt(), 1);
    QCOMPARE(widget.Engine()->getAudioCurrentTrack(), 1);
    widget.StopPlayMedia();
    store->FlushListConf();
    QVERIFY(list.open(QIODevice::ReadOnly));
    const QJsonObject stored = QJsonDocument::fromJson(list.readAll()).array().at(0).toObject();
    QCOMPARE(stored.value(QStringLiteral("track")).toInt(), 1);
    QCOMPARE(stored.value(AVListManager::kTrackPlaceKey), QJsonValue(true));
    QVERIFY(!stored.contains(AVListManager::kTrackVlcIdKey));
}


void TestVideoWidgetPlayback::chosenRatioStaysWithItsFile_data()
{
    EngineRows();
}

// Two files of one pixel size, 16:9 and 5:4 by their sample aspects, listed one after the
// other; the user chooses 4:3 for the first. Next draws the second with its own shape, Previous
// the first with the ratio chosen for it.
void TestVideoWidgetPlayback::chosenRatioStaysWithItsFile()
{
    QFETCH(int, dll);
    const QString wide = ShapeClip(QStringLiteral("shape_576_wide_10s.mkv"), QStringLiteral("64/45"));
    const QString square = ShapeClip(QStringLiteral("shape_576_square_10s.mpg"), QStringLiteral("1"));
    QVERIFY(!wide.isEmpty() && !square.isEmpty());
    Surface s(dll);
    s->AddMediaFiles({wide, square});
    QVERIFY(s.open(wide));
    QWidget* picture = s.engine()->MediaWidget();
    QTRY_VERIFY2_WITH_TIMEOUT(DrawnWithAspect(DrawnPicture(picture), 16.0 / 9), Shape(DrawnPicture(picture)), kWait);
    s->SlotMediaRatioChanged(1);
    QTRY_VERIFY2_WITH_TIMEOUT(DrawnWithAspect(DrawnPicture(picture), 4.0 / 3), Shape(DrawnPicture(picture)), 1000);

    s->Ui().buttonNext->click();
    QTRY_COMPARE_WITH_TIMEOUT(Playing(s), square, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(s.engine()->mediaCurrentPos() > 0, kWait);
    QTRY_VERIFY2_WITH_TIMEOUT(DrawnWithAspect(DrawnPicture(picture), 1.25), Shape(DrawnPicture(picture)), 1000);

    s->Ui().buttonPre->click();
    QTRY_COMPARE_WITH_TIMEOUT(Playing(s), wide, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(s.engine()->mediaCurrentPos() > 0, kWait);
    QTRY_VERIFY2_WITH_TIMEOUT(DrawnWithAspect(DrawnPicture(picture), 4.0 / 3), Shape(DrawnPicture(picture)), 1000);
    s->StopPlayMedia();
}

ZV_TEST_MAIN(TestVideoWidgetPlayback)
#include "tst_videowidget_playback.moc"
