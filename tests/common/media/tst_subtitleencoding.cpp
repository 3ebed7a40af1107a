// Subtitle files in the encodings people have: what the detector reads them as, the text each
// engine is given, and a Chinese line drawn over a playing clip by each engine (screenshots
// in build/tests/screenshots for a person to look at).
#include "QtAV.h"
#include "QtAVMedia.h"
#include "QtVlcMedia.h"
#include "SubtitleSource.h"
#include "SubtitleTestUtil.h"
#include "TestSupport.h"
#include "VlcMedia.h"
#include "VlcMediaPlayer.h"
#include "VlcVideo.h"
#include "VlcWidgetVideo.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QVBoxLayout>

#include <map>
#include <memory>
#include <sys/stat.h>

namespace {

// Milliseconds. It is the upper bound on each wait for a signal or a polled condition; a wait ends
// as soon as its condition holds, so a large value slows only failing runs.
const int kWait = 15000;

// A line of text in each encoding a subtitle file comes in.
struct Sample
{
    // Names the test row, and decoded() also builds a file name from it, so it must not hold a
    // slash.
    const char* row;
    const char* codec;  // QTextCodec name the fixture is written with
    // It is turned into a QByteArray up to the first NUL, so a mark that holds a zero byte, such
    // as the one of UTF-32LE, would be cut short here.
    const char* bom;    // bytes put before the text
    const char* text;   // UTF-8
};

// Shared by decoded() and engineText(): a new entry adds one row to the first and two, one per
// engine, to the second. The legacy encodings get a full sentence so that the detector has enough
// bytes to judge by; the Unicode rows share one line that mixes three scripts.
const Sample kSamples[] = {
    {"GB18030", "GB18030", "", "我们今天晚上一起去看电影吧，你觉得怎么样？"},
    {"GBK", "GBK", "", "他说这件事情非常重要，必须马上告诉所有的人。"},
    {"Big5", "Big5", "", "我們今天晚上一起去看電影吧，你覺得怎麼樣？"},
    {"Shift_JIS", "Shift_JIS", "", "今日はとても良い天気ですね。一緒に散歩に行きませんか。"},
    {"EUC-KR", "EUC-KR", "", "오늘 저녁에 같이 영화 보러 갈래요? 좋아요, 일곱 시에 만나요."},
    {"Windows-1251", "Windows-1251", "", "Сегодня вечером мы пойдём в кино, ты пойдёшь с нами?"},
    {"Windows-1252", "Windows-1252", "",
     "Ça va très bien, merci. Où est la fenêtre ? Déjà vu, à bientôt ! ¿Qué pasó, señor? Él está aquí."},
    {"UTF-8", "UTF-8", "", "Grüße — 你好，世界 — Привет"},
    {"UTF-8 BOM", "UTF-8", "\xEF\xBB\xBF", "Grüße — 你好，世界 — Привет"},
    {"UTF-16LE BOM", "UTF-16LE", "\xFF\xFE", "Grüße — 你好，世界 — Привет"},
    {"UTF-16BE BOM", "UTF-16BE", "\xFE\xFF", "Grüße — 你好，世界 — Привет"},
    {"UTF-16LE", "UTF-16LE", "", "Grüße — 你好，世界 — Привет"},
    {"UTF-16BE", "UTF-16BE", "", "Grüße — 你好，世界 — Привет"},
};

// The bytes of a one-cue SubRip file (0 to 20 s) holding text, in an encoding.
QByteArray SrtBytes(const QString& text, const QByteArray& codec, const QByteArray& bom)
{
    // The cue's text ends at the empty line, so text itself must not hold one. The 20 seconds
    // outlast the four-second dark clip, which keeps the line due for as long as that clip plays.
    const QString srt = QStringLiteral("1\r\n00:00:00,000 --> 00:00:20,000\r\n%1\r\n\r\n").arg(text);
    // Without this flag Qt's UTF-16 codecs put a mark of their own first: the rows with a mark
    // would have two, and the rows meant to have none would have one.
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader); // the mark is written by the test
    QTextCodec* c = QTextCodec::codecForName(codec);
    // An unknown codec name leaves only the mark in the result, so the caller's check for the text
    // fails instead of a null codec being called.
    return bom + (c ? c->fromUnicode(srt.constData(), srt.size(), &state) : QByteArray());
}

using SubtitleTest::WriteFile;

// A clip of a plain dark picture, so that subtitle text stands out.
QString DarkClip()
{
    // The colour's grey value by qGray is (32*11 + 48*16 + 80*5) / 32 = 47, far below the 170 that
    // BrightPixelsBelow() counts from, so the picture itself adds nothing to that count.
    return ZvTest::MakeFixture(QStringLiteral("dark_640x360_4s.mp4"),
                               {"-f", "lavfi", "-i", "color=c=0x203050:size=640x360:rate=25:duration=4",
                                "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-g", "25"});
}

// Pixels in the lower half much brighter than the dark clip: drawn subtitle text.
int BrightPixelsBelow(const QImage& image)
{
    // Format_RGB32 has one 32-bit QRgb per pixel, which the cast of the scan line below depends
    // on; a grabbed image may come in another format.
    const QImage x = image.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    // Subtitles stand at the bottom by default, so only the lower half is looked at: rows 180 to
    // 359 of a 360-row picture, 115,200 pixels at a width of 640.
    for (int row = x.height() / 2; row < x.height(); ++row) {
        const QRgb* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        for (int col = 0; col < x.width(); ++col)
            n += qGray(p[col]) > 170 ? 1 : 0;
    }
    return n;
}

// One engine in a shown window, as the player surface holds it.
struct Host
{
    // Declared before engine on purpose to be kept: members are destroyed in reverse order, so the
    // engine goes while the window holding its widget still exists.
    QWidget window;
    std::unique_ptr<BaseMedia> engine;

    // Any kind other than "vlc" gives the QtAV engine. InitMedia comes before MediaWidget() is
    // asked for, and the layout then makes the engine's widget a child of the window, filling it
    // without margins.
    explicit Host(const QString& kind)
    {
        if (kind == QLatin1String("vlc"))
            engine = std::make_unique<QtVlcMedia>();
        else
            engine = std::make_unique<QtAVMedia>();
        engine->InitMedia(&window, 0, false, 0);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        if (engine->MediaWidget())
            layout->addWidget(engine->MediaWidget());
        // The same size as the dark clip, so with no margins its picture fills the widget one to
        // one.
        window.resize(640, 360);
        window.show();
    }

    // True when the engine reports a start within kWait. QSignalSpy::wait() counts only signals
    // that arrive while it runs the event loop, so the engine has to report after PlayMediaFile()
    // has returned.
    bool play(const QString& path)
    {
        QSignalSpy started(engine.get(), &BaseMedia::SignalMediaStarted);
        engine->PlayMediaFile(path, QVariantMap{{"path", path}, {"is_video", true}});
        return started.wait(kWait);
    }

    // Searches the engine's whole tree of child objects by type and gives null when there is no
    // such filter, so callers check the result before using it.
    QtAV::SubtitleFilter* filter() { return engine->findChild<QtAV::SubtitleFilter*>(); }
    // Null when the engine's widget is not a VLC one; qobject_cast also passes a null widget
    // through as null.
    VlcMediaPlayer* vlcPlayer()
    {
        auto* w = qobject_cast<VlcWidgetVideo*>(engine->MediaWidget());
        return w ? w->mediaPlayer() : nullptr;
    }

    // The text libVLC was given for the current media: its attached subtitle copy, decoded.
    QString vlcText(QString* copyPath = nullptr)
    {
        VlcMediaPlayer* p = vlcPlayer();
        // Each link may be absent before anything is played or when no subtitle was attached. An
        // empty string is the answer in those cases, so a caller's check for the text fails with
        // an empty message.
        if (!p || !p->currentMedia() || p->currentMedia()->slaves().isEmpty())
            return QString();
        // Only the first attached file is read; the tests here put a single subtitle beside the
        // media.
        const QString copy = p->currentMedia()->slaves().first();
        if (copyPath)
            *copyPath = copy;
        QFile f(copy);
        if (!f.open(QIODevice::ReadOnly))
            return QString();
        const QByteArray bytes = f.readAll();
        // The placeholder is returned instead of the text so that a failed comparison says why it
        // failed.
        if (!bytes.startsWith("\xEF\xBB\xBF"))
            return QStringLiteral("(no UTF-8 mark)");
        // Skips the three bytes of the mark, leaving the cue number as the first character.
        return QString::fromUtf8(bytes.mid(3));
    }
};

} // namespace

// Each slot ending in _data supplies the rows for the slot of the same name. The decoding tests
// call SubtitleSource directly; the engine tests play a clip in a Host, shared over the rows in
// engineText() and built anew in the others, where signal counts or the drawn picture matter.
class TestSubtitleEncoding : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::map<QString, std::unique_ptr<Host>> m_hosts; // one per engine, kept over the rows
    // Raised before use, so the folders are row1, row2 and so on, and no two rows share one.
    int m_row = 0;

    Host& SharedHost(const QString& engine)
    {
        // operator[] adds a null pointer for a name not seen before, and the reference lets the
        // next lines fill it in place. An engine is thus built on first use and found again on
        // later rows.
        std::unique_ptr<Host>& host = m_hosts[engine];
        if (!host)
            host = std::make_unique<Host>(engine);
        return *host;
    }

    // The values streamed into each row must follow the order and the types of the columns added
    // above them; QtTest stops the run on a mismatch.
    void samples()
    {
        QTest::addColumn<QByteArray>("codec");
        QTest::addColumn<QByteArray>("bom");
        QTest::addColumn<QString>("text");
        for (const Sample& s : kSamples)
            QTest::newRow(s.row) << QByteArray(s.codec) << QByteArray(s.bom) << QString::fromUtf8(s.text);
    }

private slots:
    void initTestCase()
    {
        // Set before any Host exists, so that both engines start with these values. A ZV_VLC_AOUT
        // already in the environment is kept, while ZV_AUDIO_OUTPUT is always replaced.
        qputenv("ZV_AUDIO_OUTPUT", "null");
        if (!qEnvironmentVariableIsSet("ZV_VLC_AOUT"))
            qputenv("ZV_VLC_AOUT", "adummy");
        // A failure in initTestCase() skips every test, which is wanted here: without the folder
        // no fixture could be written.
        QVERIFY(m_dir.isValid());
        // the player's default interface language
        qApp->setProperty("language", QStringLiteral("Chinese"));
    }

    // Runs after every row, failed ones too. decoded() ends its loop with the language set to
    // Japanese, which would otherwise carry over into the tests that follow.
    void cleanup() { qApp->setProperty("language", QStringLiteral("Chinese")); }
    // The hosts hold widgets, which must be destroyed while the application object is still alive;
    // leaving them to the test object's destructor could be too late.
    void cleanupTestCase() { m_hosts.clear(); }

    // Every common encoding is read right, whatever the interface language.
    void decoded_data()
    {
        samples();
    }
    void decoded()
    {
        QFETCH(QByteArray, codec);
        QFETCH(QByteArray, bom);
        QFETCH(QString, text);
        const QString path = m_dir.filePath(QStringLiteral("decoded_%1.srt").arg(QTest::currentDataTag()));
        QVERIFY(WriteFile(path, SrtBytes(text, codec, bom)));
        // The same file is read under each language. These samples are long enough to be
        // recognised by their bytes, so the language must not sway the result, for instance
        // Cyrillic under Chinese.
        for (const char* language : {"Chinese", "English", "Japanese"}) {
            qApp->setProperty("language", QString::fromLatin1(language));
            // Prepare() is given no language, so the test passes it through the application
            // property set just above.
            const SubtitleSource::Prepared p = SubtitleSource::Prepare(path);
            QVERIFY2(p.ok(), qPrintable(p.reason));
            // Holds for the rows whose file starts with a mark too. The mark is expected only in
            // the copy written for libVLC, which vlcText() checks.
            QVERIFY(!p.text.startsWith("\xEF\xBB\xBF"));
            const QString got = QString::fromUtf8(p.text);
            QVERIFY2(got.contains(text), qPrintable(QStringLiteral("%1 read as %2: %3")
                                                        .arg(QString::fromLatin1(language),
                                                             QString::fromLatin1(p.encoding), got)));
            // the guard may write the lines with plain line feeds
            QVERIFY(QString(got).remove(QLatin1Char('\r')).startsWith(QLatin1String("1\n00:00:00,000 --> 00:00:20,000\n")));
        }
    }

    // A line too short for the detector to be sure is read in the interface language's
    // encoding.
    void unsureFollowsInterfaceLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QByteArray>("codec");
        QTest::addColumn<QString>("text");
        // In GBK this is the four bytes C4 E3 BA C3, which are just as valid in Windows-1252, as
        // "ÄãºÃ". Bytes alone cannot settle it, so the language has to.
        QTest::newRow("Chinese GBK") << "Chinese" << QByteArray("GBK") << QString::fromUtf8("你好");
        QTest::newRow("Chinese GB18030") << "Chinese" << QByteArray("GB18030") << QString::fromUtf8("中文字幕");
        QTest::newRow("ChineseTW Big5") << "ChineseTW" << QByteArray("Big5") << QString::fromUtf8("中文字幕");
        QTest::newRow("Japanese Shift_JIS") << "Japanese" << QByteArray("Shift_JIS") << QString::fromUtf8("日本語");
        QTest::newRow("Korean EUC-KR") << "Korean" << QByteArray("EUC-KR") << QString::fromUtf8("안녕");
        // A single byte above ASCII, E9, is all there is to judge by.
        QTest::newRow("English Windows-1252") << "English" << QByteArray("Windows-1252") << QString::fromUtf8("Café");
        QTest::newRow("German Windows-1252") << "German" << QByteArray("Windows-1252") << QString::fromUtf8("Größe");
    }
    void unsureFollowsInterfaceLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QByteArray, codec);
        QFETCH(QString, text);
        const QByteArray raw = SrtBytes(text, codec, QByteArray());
        // The language is handed over directly, so this test does not depend on the application
        // property.
        const QString got = QString::fromUtf8(SubtitleSource::DecodeToUtf8(raw, language));
        QVERIFY2(got.contains(text), qPrintable(got));
        // Compared in lower case, as codec names differ in case only. Chinese prefers GB18030 even
        // for the GBK row: GB18030 contains GBK, so it reads both.
        QCOMPARE(SubtitleSource::PreferredEncoding(language).toLower(),
                 language == "Chinese" ? QByteArray("gb18030") : codec.toLower());
    }

    // Text as people have it, encoded to each encoding and read back under an interface
    // language: the whole file decodes to exactly what was written. "long" repeats the line over
    // many cues, as a real file does; "short" is one cue, where the detector is least sure.
    void roundTrip_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QByteArray>("codec");
        QTest::addColumn<QByteArray>("bom");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cues");
        struct Row
        {
            const char* codec;
            const char* bom;
            const char* text;
            // An initializer_list does not own its elements. The rows that use everyone point into
            // its array, so they can be used only inside this function.
            std::initializer_list<const char*> languages;
        };
        const char* const czech = "Příliš žluťoučký kůň úpěl ďábelské ódy";
        const char* const turkish = "Günaydın, nasılsınız? Iğdır";
        const char* const traditional = "我們今天晚上一起去看電影吧，你覺得怎麼樣？";
        const std::initializer_list<const char*> everyone = {"English", "Chinese", "ChineseTW", "Japanese", "Polish"};
        // An entry gives one row per language and cue count, so three languages make six rows. The
        // languages listed are those under which the reading must be exact: the four bytes of GBK
        // "你好" are asked for only under the two Chinese ones.
        const Row rows[] = {
            {"UTF-8", "", "Grüße — 你好，世界 — Привет", everyone},
            {"UTF-8", "\xEF\xBB\xBF", "Grüße — 你好，世界 — Привет", everyone},
            {"UTF-16LE", "\xFF\xFE", "Grüße — 你好，世界 — Привет", everyone},
            {"UTF-16BE", "", "Grüße — 你好，世界 — Привет", everyone},
            {"Windows-1252", "", "Ça va très bien, merci. Où est la fenêtre ? ¿Qué pasó, señor?", {"English", "Chinese"}},
            {"Windows-1250", "", czech, {"English", "Polish", "Chinese"}},
            {"ISO-8859-2", "", czech, {"English", "Polish"}},
            {"Windows-1250", "", "Zażółć gęślą jaźń", {"English", "Polish"}},
            {"Windows-1254", "", turkish, {"English", "Chinese", "Japanese"}},
            {"Windows-1251", "", "Привет", {"English", "Polish", "Chinese", "Japanese"}},
            {"Windows-1251", "", "Сегодня вечером мы пойдём в кино, ты пойдёшь с нами?", {"English", "Chinese"}},
            {"Big5", "", traditional, everyone},
            {"Big5", "", "中文字幕", everyone},
            {"Big5", "", "謝謝你的幫忙", everyone},
            {"Big5", "", "這是一個繁體中文字幕檔案的測試", everyone},
            {"GBK", "", "我们今天晚上一起去看电影吧，你觉得怎么样？", everyone},
            {"GBK", "", "你好", {"Chinese", "ChineseTW"}},
            {"GB18030", "", "简体中文字幕：我们今天晚上一起去看电影吧", everyone},
            {"Shift_JIS", "", "今日はとても良い天気ですね。一緒に散歩に行きませんか。", {"English", "Chinese", "Japanese"}},
            {"EUC-JP", "", "今日はとても良い天気ですね。一緒に散歩に行きませんか。", {"English", "Chinese", "Japanese"}},
            {"EUC-KR", "", "오늘 저녁에 같이 영화 보러 갈래요? 좋아요, 일곱 시에 만나요.", {"English", "Chinese", "Korean"}},
        };
        for (const Row& row : rows) {
            for (const char* language : row.languages) {
                for (const int cues : {1, 40}) {
                    // Six characters of the text tell apart rows with the same codec, as in "Big5
                    // 我們今天晚上 English short". The temporaries behind constData() live until the end
                    // of the full statement, so the name is read in time.
                    QTest::addRow("%s%s %s %s %s", row.codec, *row.bom ? " BOM" : "",
                                  QString::fromUtf8(row.text).left(6).toUtf8().constData(), language,
                                  cues == 1 ? "short" : "long")
                        << QString::fromLatin1(language) << QByteArray(row.codec)
                        << QByteArray(row.bom) << QString::fromUtf8(row.text)
                        << cues;
                }
            }
        }
    }
    void roundTrip()
    {
        QFETCH(QString, language);
        QFETCH(QByteArray, codec);
        QFETCH(QByteArray, bom);
        QFETCH(QString, text);
        QFETCH(int, cues);
        QString srt;
        // Cue i runs from second i to second i + 1: i = 39 gives number 40, from 00:00:39 to
        // 00:00:40. The minutes are fixed at 00, so cues must stay below 60.
        for (int i = 0; i < cues; ++i)
            srt += QStringLiteral("%1\r\n00:00:%2,000 --> 00:00:%3,000\r\n%4\r\n\r\n").arg(i + 1).arg(i, 2, 10, QLatin1Char('0')).arg(i + 1, 2, 10, QLatin1Char('0')).arg(text);
        QTextCodec* c = QTextCodec::codecForName(codec);
        QVERIFY(c);
        QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
        const QByteArray raw = bom + c->fromUnicode(srt.constData(), srt.size(), &state);
        QByteArray used;
        // The third argument receives the name of the encoding that was chosen; it is used only in
        // the failure message.
        const QString got = QString::fromUtf8(SubtitleSource::DecodeToUtf8(raw, language, &used));
        // Equality over the whole file, so line ends, cue numbers and times must survive as well,
        // and a mark at the start of raw must be gone from the result.
        QVERIFY2(got == srt, qPrintable(QStringLiteral("read as %1: %2").arg(QString::fromLatin1(used), got.left(120))));
    }

    // UTF-8 with a stray Latin-1 byte is UTF-8, the stray byte shown as U+FFFD; a Latin-1
    // file with one accented letter stays Latin-1.
    void strayBytesInUtf8()
    {
        const QByteArray utf8 = QStringLiteral("1\n00:00:00,000 --> 00:00:05,000\nOù est la bibliothèque ?\n\n"
                                               "2\n00:00:05,000 --> 00:00:09,000\nC'est à côté du café, ").toUtf8();
        // A hex escape swallows every hex digit after it, so the character following \xE9 must not
        // be 0-9 or a-f; the "t" and the blank end it.
        const QByteArray raw = utf8 + "\xE9t\xE9 comme hiver.\n\n"; // "été" pasted from a Latin-1 file
        // The language must not win here: the many valid multi-byte sequences outweigh two bad
        // bytes, even where a code page could read every byte.
        for (const char* language : {"English", "French", "Chinese"}) {
            QByteArray used;
            const QString got = QString::fromUtf8(SubtitleSource::DecodeToUtf8(raw, QString::fromLatin1(language), &used));
            QCOMPARE(used, QByteArray("UTF-8"));
            // E9 opens a three-byte sequence in UTF-8, but "t" cannot continue it. Only the E9 is
            // replaced, and the "t" after it must not be lost.
            QCOMPARE(got, QString::fromUtf8(utf8) + QStringLiteral("\uFFFDt\uFFFD comme hiver.\n\n"));
        }
        // Two stray bytes before three accented letters: the letters, read as "Ã" pairs in a
        // code page, tell UTF-8.
        const QByteArray fewLetters = QByteArray("1\n00:00:00,000 --> 00:00:05,000\ncaf\xE9t\xE9\n\n")
            + QStringLiteral("2\n00:00:05,000 --> 00:00:09,000\nOù est la bibliothèque? Ich müsste gehen\n").toUtf8();
        QByteArray used;
        const QString got = QString::fromUtf8(SubtitleSource::DecodeToUtf8(fewLetters, QStringLiteral("English"), &used));
        // The valid letters are ù, è and ü. The first is C3 B9 in UTF-8, which Windows-1252 would
        // show as "Ã¹".
        QCOMPARE(used, QByteArray("UTF-8"));
        QVERIFY2(got.contains(QStringLiteral("Où est la bibliothèque? Ich müsste gehen")), qPrintable(got));
        QVERIFY(got.contains(QStringLiteral("caf\uFFFDt\uFFFD")));
        // The counterpart: one byte that is invalid in UTF-8 and no valid sequence that speaks for
        // UTF-8, so the code page must be chosen.
        const QByteArray latin1 = "1\n00:00:00,000 --> 00:00:05,000\nCaf\xE9 au lait\n\n";
        QCOMPARE(QString::fromUtf8(SubtitleSource::DecodeToUtf8(latin1, QStringLiteral("English"))),
                 QString::fromUtf8("1\n00:00:00,000 --> 00:00:05,000\nCafé au lait\n\n"));
    }

    // Each engine is given the decoded text of a subtitle file found beside the media.
    void engineText_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QByteArray>("codec");
        QTest::addColumn<QByteArray>("bom");
        QTest::addColumn<QString>("text");
        // Every sample is crossed with both engines, in engine order, so one shared host serves
        // all its rows in a run before the other is built.
        for (const char* engine : {"qtav", "vlc"}) {
            for (const Sample& s : kSamples) {
                QTest::addRow("%s %s", engine, s.row)
                    << QString::fromLatin1(engine) << QByteArray(s.codec) << QByteArray(s.bom) << QString::fromUtf8(s.text);
            }
        }
    }
    void engineText()
    {
        QFETCH(QString, engine);
        QFETCH(QByteArray, codec);
        QFETCH(QByteArray, bom);
        QFETCH(QString, text);
        // a folder per row, kept until the end: the shared engine may still read the last one
        const QString folder = m_dir.filePath(QStringLiteral("row%1").arg(++m_row));
        QVERIFY(QDir().mkpath(folder));
        // The subtitle shares the base name of the media. The test never loads it by hand; the
        // engine has to find it by itself when play starts.
        const QString media = folder + "/film.mp4";
        const QString srt = folder + "/film.srt";
        QVERIFY(QFile::copy(ZvTest::Fixture("sub/clip.mp4"), media));
        QVERIFY(WriteFile(srt, SrtBytes(text, codec, bom)));

        Host& host = SharedHost(engine);
        QVERIFY(host.engine->isReady());
        QVERIFY(host.play(media));
        QCOMPARE(host.engine->getVideoCurrentSubtitle(), srt); // the user's file, not a copy
        if (engine == "qtav") {
            QVERIFY(host.filter());
            // Second 1 lies inside the cue of 0 to 20 seconds. The value is polled because the
            // filter may still be loading when play is reported as started.
            QTRY_COMPARE_WITH_TIMEOUT(host.filter()->textAt(1.0), text, kWait);
        } else {
            QString copy;
            // contains() and not equality, since the copy also holds the cue number and the time
            // line.
            QVERIFY2(host.vlcText(&copy).contains(text), qPrintable(host.vlcText()));
            QVERIFY(copy != srt);
            QCOMPARE(QFileInfo(copy).fileName(), QStringLiteral("film.srt"));
            // a private folder
            struct stat st;
            // Looks at the parent of the folder the copy lies in. Zero means that stat() succeeded
            // and st was filled in.
            QCOMPARE(::stat(QFile::encodeName(QFileInfo(copy).absolutePath() + "/..").constData(), &st), 0);
            // The mask leaves the permission bits without the file type; 0700 gives access to the
            // owner alone.
            QCOMPARE(int(st.st_mode & 0777), 0700);
            // libVLC numbers a disabled subtitle track -1, so zero or more means that the attached
            // copy was taken up as a track and selected.
            QTRY_VERIFY_WITH_TIMEOUT(host.vlcPlayer()->video()->subtitle() >= 0, kWait);
        }
    }

    // libVLC's copy: one per source file, in UTF-8 with a mark, rewritten when the file changes.
    void copyFollowsTheFile()
    {
        // Two folders, so that both sources can be called film.srt. The copies must then differ by
        // their source's path, not just by its name.
        QTemporaryDir a;
        QTemporaryDir b;
        const QString first = a.filePath("film.srt");
        const QString second = b.filePath("film.srt");
        QVERIFY(WriteFile(first, SrtBytes(QString::fromUtf8("第一个文件的字幕内容，用于测试"), "GBK", QByteArray())));
        QVERIFY(WriteFile(second, SrtBytes(QStringLiteral("second file"), "UTF-8", QByteArray())));
        const QString copyA = SubtitleSource::WriteCopy(SubtitleSource::Prepare(first));
        const QString copyB = SubtitleSource::WriteCopy(SubtitleSource::Prepare(second));
        QVERIFY(!copyA.isEmpty() && !copyB.isEmpty());
        QVERIFY(copyA != copyB);
        // An unchanged source gives the same path again, so repeated loading does not pile up
        // copies.
        QCOMPARE(SubtitleSource::WriteCopy(SubtitleSource::Prepare(first)), copyA);
        // Gives an empty array when the file cannot be opened, which makes the checks on its
        // content fail.
        auto read = [](const QString& path) {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        QVERIFY(read(copyA).startsWith("\xEF\xBB\xBF"));
        QVERIFY(QString::fromUtf8(read(copyA)).contains(QString::fromUtf8("第一个文件的字幕内容")));
        // The new line has 31 bytes where the GBK one had 30, so size and content both change; an
        // edit that keeps the size is not covered by this test.
        QVERIFY(WriteFile(first, SrtBytes(QStringLiteral("changed, and longer than before"), "UTF-8", QByteArray())));
        QCOMPARE(SubtitleSource::WriteCopy(SubtitleSource::Prepare(first)), copyA);
        QVERIFY(read(copyA).contains("changed, and longer than before"));
    }

    // A file beyond what is read is refused: the engine reports it by name, does not list it
    // and keeps what it showed.
    void refusedFileReported_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::newRow("qtav") << "qtav";
        QTest::newRow("vlc") << "vlc";
    }
    void refusedFileReported()
    {
        QFETCH(QString, engine);
        QTemporaryDir dir;
        const QString media = dir.filePath("film.mp4");
        QVERIFY(QFile::copy(ZvTest::Fixture("sub/clip.mp4"), media));
        QVERIFY(QFile::copy(ZvTest::Fixture("sub/clip.srt"), dir.filePath("film.srt")));
        const QString huge = dir.filePath("huge.srt");
        {
            // The inner block closes the file before Prepare() opens it.
            QFile f(huge);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // One byte over the limit, the smallest size that must be refused.
            QVERIFY(f.resize(SubtitleSource::kMaxFileBytes + 1)); // sparse: nothing is written
        }
        const SubtitleSource::Prepared p = SubtitleSource::Prepare(huge);
        QVERIFY(p.refused);
        QVERIFY(!p.reason.isEmpty());
        // A refused file has no text to hand on, so no copy is made and the path is empty.
        QVERIFY(SubtitleSource::WriteCopy(p).isEmpty());

        Host host(engine);
        QVERIFY(host.play(media));
        // The neighbouring film.srt has to be current first. The spies are created after this
        // wait, so the change signal of that automatic load is not counted.
        QTRY_COMPARE_WITH_TIMEOUT(host.engine->getVideoCurrentSubtitle(), dir.filePath("film.srt"), kWait);
        QSignalSpy refused(host.engine.get(), &BaseMedia::SignalMediaSubtitleRefused);
        QSignalSpy changed(host.engine.get(), &BaseMedia::SignalMediaSubtitleChanged);
        host.engine->LoadNewSubtitleFile(huge);
        // Checked without waiting: the refusal must be reported before LoadNewSubtitleFile()
        // returns.
        QCOMPARE(refused.count(), 1);
        QCOMPARE(refused.first().at(0).toString(), huge);
        QVERIFY(!refused.first().at(1).toString().isEmpty());
        QCOMPARE(changed.count(), 0);
        // Only film.srt is listed; the refused file must not show up as a choice.
        QCOMPARE(host.engine->getVideoSubtitles().size(), 1);
        // The second way to load a file must refuse it too and report it once more, bringing the
        // count to two.
        host.engine->setMediaSubtitleFile(huge);
        QCOMPARE(refused.count(), 2);
        QCOMPARE(host.engine->getVideoCurrentSubtitle(), dir.filePath("film.srt"));
        QCOMPARE(host.engine->getPropertyInfoMap().value("subtitle_select").toString(), dir.filePath("film.srt"));
    }

    // A Chinese line from a GBK file, drawn by each engine over a playing clip.
    void chineseLineShown_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::newRow("qtav") << "qtav";
        QTest::newRow("vlc") << "vlc";
    }
    void chineseLineShown()
    {
        QFETCH(QString, engine);
        const QString clip = DarkClip();
        QVERIFY(!clip.isEmpty());
        QTemporaryDir dir;
        const QString media = dir.filePath("film.mp4");
        QVERIFY(QFile::copy(clip, media));
        const QString line = QString::fromUtf8("简体中文字幕：我们今天晚上一起去看电影吧");
        QVERIFY(WriteFile(dir.filePath("film.srt"), SrtBytes(line, "GBK", QByteArray())));

        Host host(engine);
        QVERIFY(host.play(media));
        QWidget* widget = host.engine->MediaWidget();
        QVERIFY(widget);
        QImage shot;
        // The comma expression takes a fresh picture on every poll and then tests it, so shot ends
        // up holding the very frame that passed. 300 of the 115,200 pixels in the lower half are
        // enough to show that a line was drawn.
        QTRY_VERIFY_WITH_TIMEOUT((shot = widget->grab().toImage(), BrightPixelsBelow(shot) > 300), kWait);
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
        QVERIFY(QDir().mkpath(folder));
        // Reached only after the check above, so a failed run leaves no new picture. The engine's
        // name in the file name keeps the two rows apart.
        QVERIFY(shot.save(QDir(folder).filePath(QStringLiteral("subtitle_gbk_%1.png").arg(engine))));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the code moc generates for it has to be
// included at the end.
ZV_TEST_MAIN(TestSubtitleEncoding)
#include "tst_subtitleencoding.moc"
