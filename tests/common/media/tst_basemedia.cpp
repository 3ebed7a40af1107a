/*
 * Checks what the abstract media engine promises its callers: enum numbers, signal signatures and
 * their order, the path helpers, and the info texts shown for a file. A do-nothing engine makes
 * the abstract class constructible, and a receiver with empty slots gives its signals something to
 * connect to. Nothing is played; the signal checks work through Qt's meta-object, and the path and
 * text checks call static functions directly. Two of the tests are table-driven: a _data function
 * fills the rows, and the function of the same name runs once for each row.
 */
#include "BaseMedia.h"
#include "MediaInfoText.h"
#include "TestSupport.h"

#include <QMetaEnum>
#include <QTemporaryDir>

// The smallest engine: it never becomes ready, so every operation keeps its default.
class IdleEngine : public BaseMedia
{
public:
    using BaseMedia::BaseMedia;
    // This value, the null widget and the -1 x -1 size below are read back through a base pointer
    // in notReadyAfterConstruction(), so changing them here breaks that test.
    ENMeideType type() const override { return kMediaType_QtAV; }
    QString GetMediaFilePath() override { return QString(); }
    void PlayMediaFile(const QString&, const QVariantMap&) override {}
    void StopMediaPlay() override {}
    void ToggleMediaPlay() override {}
    void PauseMediaPlay(bool) override {}
    void InitMedia(QWidget*, int, bool, int) override {}
    void DestroyMedia() override {}
    QWidget* MediaWidget() override { return nullptr; }
    bool isVideo() override { return false; }
    bool hasVideoFrame() override { return false; }
    bool isMediaPlaying() override { return false; }
    QVariantMap getMediaInfoMap() override { return {}; }
    QVariantMap getPropertyInfoMap() override { return {}; }
    QSize getVideoSize() override { return QSize(-1, -1); }
    void setMediaVolume(double) override {}
    void setMediaRatio(int) override {}
    void setMediaOrientation(int) override {}
    void setMediaBrightness(int) override {}
    void setMediayContrast(int) override {}
    void setMediaHue(int) override {}
    void setMediaSaturation(int) override {}
    void setMediaAudioChannel(int) override {}
    void setMediaAudioTrack(int) override {}
    void setMediaSpeed(int) override {}
    void setMediaSubtitleFile(const QString&) override {}
    void setMediaSubtitleDelay(double) override {}
    qint64 mediaStartPos() override { return 0; }
    qint64 mediaStopPos() override { return 0; }
    qint64 mediaCurrentPos() override { return 0; }
    void seekMediaPos(qint64) override {}
    void captureVideoFrame(const QString&, const QString&, const QString&) override {}
    void mediaRotateLeft() override {}
    void mediaRotateRight() override {}
    void mediaRotateReset() override {}
    int getAudioCurrentTrack() override { return 0; }
    QVariantList getAudioTracks() override { return {}; }
    QString getVideoCurrentSubtitle() override { return QString(); }
    QVariantList getVideoSubtitles() override { return {}; }
    void LoadNewSubtitleFile(const QString&) override {}
    QStringList getSupportedSubtitleSuffixes() override { return {}; }
};

// One slot for each parameter list in the signal table. The bodies stay empty because the tests
// only make connections and emit nothing. A signal with a new parameter list needs a matching slot
// here.
class Receiver : public QObject
{
    Q_OBJECT
public slots:
    void none() {}
    void text(const QString&) {}
    void flag(bool) {}
    void number(int) {}
    void position(qint64) {}
    void texts(const QString&, const QString&) {}
};

// Qt Test finds the private slots through the meta-object and runs them in the order they are
// declared, pairing a slot with its _data function by name.
class TestBaseMedia : public QObject
{
    Q_OBJECT
private slots:
    void enumValues();
    void notReadyAfterConstruction();
    void signalSignatures_data();
    void signalSignatures();
    void sameFile();
    void localFile_data();
    void localFile();
    void infoTexts();

private:
    // Removed with its contents when the test object is destroyed.
    QTemporaryDir m_dir;
};

// The numbers are pinned as well as the names, and the key count makes an added enumerator fail
// here until the test is updated.
void TestBaseMedia::enumValues()
{
    const QMetaEnum e = QMetaEnum::fromType<BaseMedia::ENMeideType>();
    QCOMPARE(e.keyCount(), 2);
    QCOMPARE(e.keyToValue("kMediaType_QtAV"), 1);
    QCOMPARE(e.keyToValue("kMediaType_QtVlc"), 2);
}

// The idle engine doesn't override isReady(), so the answer comes from the base class as its
// constructor left it.
void TestBaseMedia::notReadyAfterConstruction()
{
    IdleEngine engine;
    QVERIFY(!engine.isReady());
    BaseMedia* media = &engine;
    QCOMPARE(media->type(), BaseMedia::kMediaType_QtAV);
    QCOMPARE(media->getVideoSize(), QSize(-1, -1));
    QVERIFY(media->MediaWidget() == nullptr);
}

// Hosts in other libraries connect by these exact strings.
void TestBaseMedia::signalSignatures_data()
{
    // The row tags are data too: signalSignatures() turns each into an index among the methods of
    // BaseMedia. Rows must follow the declaration order, and a signal inserted in the middle
    // shifts every tag after it.
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QString>("slot");
    QTest::newRow("0") << "SignalMediaEnd()" << "none()";
    QTest::newRow("1") << "SignalMediaStopped()" << "none()";
    QTest::newRow("2") << "SignalMediaInterrupt(const QString&)" << "text(const QString&)";
    QTest::newRow("3") << "SignalMediaStarted()" << "none()";
    // The forms with and without an argument are separate entries in the meta-object, so each
    // takes an index of its own.
    QTest::newRow("4") << "SignalMediaPaused(bool)" << "flag(bool)";
    QTest::newRow("5") << "SignalMediaPaused()" << "none()";
    QTest::newRow("6") << "SignalMediaPlaying()" << "none()";
    QTest::newRow("7") << "SignalMediaPositionChanged(qint64)" << "position(qint64)";
    QTest::newRow("8") << "SignalMediaTimeChanged(int)" << "number(int)";
    QTest::newRow("9") << "SignalMediaStopPosChanged(int)" << "number(int)";
    QTest::newRow("10") << "SignalMediaError(int)" << "number(int)";
    QTest::newRow("11") << "SignalMediaError()" << "none()";
    QTest::newRow("12") << "SignalMediaCaptureSaved(const QString&)" << "text(const QString&)";
    QTest::newRow("13") << "SignalMediaCaptureFailed()" << "none()";
    QTest::newRow("14") << "SignalMediaSubtitleLoaded(const QString&)" << "text(const QString&)";
    QTest::newRow("15") << "SignalMediaSubtitleChanged(const QString&)" << "text(const QString&)";
    QTest::newRow("16") << "SignalMediaSubtitleRefused(const QString&,const QString&)"
                        << "texts(const QString&,const QString&)";
    QTest::newRow("17") << "SignalMediaVideoKnown()" << "none()";
}

void TestBaseMedia::signalSignatures()
{
    QFETCH(QString, signal);
    QFETCH(QString, slot);
    IdleEngine engine;
    Receiver receiver;
    // "2" and "1" are the prefixes that the SIGNAL() and SLOT() macros put before a signature.
    // They are added by hand because the macros can't take text known only at run time.
    const QByteArray sig = "2" + signal.toLatin1();
    const QByteArray slt = "1" + slot.toLatin1();
    // A string-based connect is checked at run time: an unknown signature or incompatible
    // arguments give an invalid connection, which converts to false.
    QVERIFY(QObject::connect(&engine, sig.constData(), &receiver, slt.constData()));
    const int index = QTest::currentDataTag() ? QByteArray(QTest::currentDataTag()).toInt() : -1;
    // methodOffset() skips the inherited methods, so tag "7" means the eighth method that
    // BaseMedia itself declares.
    const QMetaObject& mo = BaseMedia::staticMetaObject;
    // declaration order is part of the interface too
    const QMetaMethod method = mo.method(mo.methodOffset() + index);
    QCOMPARE(method.methodType(), QMetaMethod::Signal);
    QCOMPARE(QString::fromLatin1(method.name()), signal.section(QLatin1Char('('), 0, 0));
    // Parameters are counted from the commas: "(const QString&,const QString&)" has one comma and
    // gives 2, "(bool)" has none and gives 1, and "()" is singled out as 0.
    QCOMPARE(method.parameterCount(), signal.contains(QStringLiteral("()")) ? 0 : signal.count(QLatin1Char(',')) + 1);
}

void TestBaseMedia::sameFile()
{
    const QString file = m_dir.filePath(QStringLiteral("b.mp4"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    const QString link = m_dir.filePath(QStringLiteral("link.mp4"));
    QVERIFY(QFile::link(file, link));
    // The folder must exist for "a/../b.mp4" below to be resolvable by the file system.
    QDir().mkpath(m_dir.filePath(QStringLiteral("a")));

    // Paths that don't exist are equal only when their text is: even "/./" makes them differ.
    // Existing files match through a symbolic link or a detour in the path.
    QVERIFY(BaseMedia::IsTheSameFile(QStringLiteral("/no/such/x.mp4"), QStringLiteral("/no/such/x.mp4")));
    QVERIFY(!BaseMedia::IsTheSameFile(QStringLiteral("/no/such/x.mp4"), QStringLiteral("/no/such/y.mp4")));
    QVERIFY(!BaseMedia::IsTheSameFile(QStringLiteral("/no/such/x.mp4"), QStringLiteral("/no/such/./x.mp4")));
    QVERIFY(BaseMedia::IsTheSameFile(file, link));
    QVERIFY(BaseMedia::IsTheSameFile(file, m_dir.path() + QStringLiteral("/./b.mp4")));
    QVERIFY(BaseMedia::IsTheSameFile(file, m_dir.path() + QStringLiteral("/a/../b.mp4")));
    QVERIFY(!BaseMedia::IsTheSameFile(file, m_dir.path()));
}

void TestBaseMedia::localFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("local");
    QTest::newRow("existing file") << ZvTest::Fixture(QStringLiteral("clip.mp4")) << true;
    QTest::newRow("existing folder") << QDir::tempPath() << true;
    // A file URL counts as local even when its target is missing, while a plain path has to exist.
    QTest::newRow("file url, missing") << "file:///no/such/file.mp4" << true;
    QTest::newRow("missing path") << "/no/such/file.mp4" << false;
    QTest::newRow("http url") << "http://127.0.0.1/clip.mp4" << false;
    QTest::newRow("https url") << "https://example.invalid/live.m3u8" << false;
    QTest::newRow("empty") << "" << false;
}

void TestBaseMedia::localFile()
{
    QFETCH(QString, path);
    QFETCH(bool, local);
    QCOMPARE(BaseMedia::IsLocalFile(path), local);
}

void TestBaseMedia::infoTexts()
{
    QCOMPARE(MediaInfoText::Ratio(1920, 1080), QStringLiteral("16:9"));
    QCOMPARE(MediaInfoText::Ratio(320, 240), QStringLiteral("4:3"));
    QCOMPARE(MediaInfoText::Ratio(0, 240), QString());
    QCOMPARE(MediaInfoText::Resolution(1920, 1080), QStringLiteral("1920x1080"));
    QCOMPARE(MediaInfoText::BitRate(0), QStringLiteral("0 kbps"));
    // The rate is cut down to whole thousands, not rounded: 128999 gives 128, where rounding would
    // give 129.
    QCOMPARE(MediaInfoText::BitRate(128999), QStringLiteral("128 kbps"));
    QCOMPARE(MediaInfoText::SampleRate(44100), QStringLiteral("44100 Hz"));

    QVariantMap map;
    MediaInfoText::AddFileFacts(map, ZvTest::Fixture(QStringLiteral("clip.mp4")));
    QCOMPARE(map.value("file_name").toString(), QStringLiteral("clip.mp4"));
    QCOMPARE(map.value("format").toString(), QStringLiteral("mp4"));
    QVERIFY(map.value("file_size").toLongLong() > 0);
    QVERIFY(QFileInfo(map.value("file_path").toString()).isAbsolute());
    // For a remote address the query is left out of the name and format but kept in the path. The
    // size check also passes when the key is absent, since an empty QVariant converts to 0.
    QVariantMap remote;
    MediaInfoText::AddFileFacts(remote, QStringLiteral("https://example.invalid/live/a.m3u8?t=1"));
    QCOMPARE(remote.value("file_name").toString(), QStringLiteral("a.m3u8"));
    QCOMPARE(remote.value("format").toString(), QStringLiteral("m3u8"));
    QCOMPARE(remote.value("file_size").toLongLong(), 0);
    QCOMPARE(remote.value("file_path").toString(), QStringLiteral("https://example.invalid/live/a.m3u8?t=1"));
    QVariantMap missing;
    MediaInfoText::AddFileFacts(missing, QStringLiteral("/no/such/clip.mkv"));
    QCOMPARE(missing.value("file_name").toString(), QStringLiteral("clip.mkv"));
    QCOMPARE(missing.value("file_size").toLongLong(), 0);
    QCOMPARE(missing.value("file_path").toString(), QStringLiteral("/no/such/clip.mkv"));
    QVariantMap fileUrl;
    MediaInfoText::AddFileFacts(fileUrl, QUrl::fromLocalFile(ZvTest::Fixture("clip.mp4")).toString());
    // The size in map was checked to be above zero earlier, so two failed lookups can't pass as
    // equal here.
    QCOMPARE(fileUrl.value("file_size"), map.value("file_size"));
}

ZV_TEST_MAIN(TestBaseMedia)
#include "tst_basemedia.moc"
