/*
 * Checks the plain functions behind an export: reading times, progress and sizes from ffmpeg's
 * text, choosing an output suffix and building an output name. They work on strings and numbers
 * alone, so no process is started and no file is written. Each table row gives an input with its
 * exact result, and -1 stands for a value that could not be read. The name tests end with the
 * limit check itself, which the naming rows also rely on.
 */
#include "TestSupport.h"
#include "ToolExport.h"
#include "ZvAV.h"

using namespace ZvTool;

// QTest pairs the slots by name: a slot ending in _data fills the table, then its partner runs
// once for each row. fitsFileSystem has no table and runs once.
class TestToolExport : public QObject
{
    Q_OBJECT
private slots:
    void time_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("ms");
        QTest::newRow("plain") << "00:01:00.00" << qint64(60000);
        QTest::newRow("centiseconds") << "00:00:30.25" << qint64(30250);
        // Digits beyond the millisecond are dropped: .123456 counts as 123.
        QTest::newRow("microseconds") << "00:00:01.123456" << qint64(1123);
        // The fraction is read as a decimal, not as a count, so .5 is 500 milliseconds and not 5.
        QTest::newRow("one digit fraction") << "00:00:01.5" << qint64(1500);
        QTest::newRow("no fraction") << "01:02:03" << qint64(3723000);
        // Hours may pass 23, which a clock type such as QTime would refuse: 25 times 3600000 is
        // 90000000.
        QTest::newRow("a day and more") << "25:00:00.00" << qint64(90000000);
        QTest::newRow("hundreds of hours") << "123:00:00.00" << qint64(442800000);
        QTest::newRow("not available") << "N/A" << qint64(-1);
        // The minus sign alone makes the time unusable, however well formed the rest is.
        QTest::newRow("negative") << "-577014:32:22.77" << qint64(-1);
        QTest::newRow("garbled") << "00:6x:00" << qint64(-1);
        QTest::newRow("minutes out of range") << "00:61:00" << qint64(-1);
        QTest::newRow("empty") << "" << qint64(-1);
    }
    void time()
    {
        QFETCH(QString, text);
        QFETCH(qint64, ms);
        QCOMPARE(ParseFFmpegTime(text), ms);
    }

    // The total goes in and comes out through the same argument. Zero going in means unknown, and
    // the Duration line in the text may then fill it; a total already known is kept. The
    // percentage is -1 if either the time or the total is missing.
    void progress_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("expectedIn");
        QTest::addColumn<qint64>("expectedOut");
        QTest::addColumn<int>("percent");
        const QString head = QStringLiteral("Input #0\n  Duration: 00:01:00.00, start: 0.000000, bitrate: 5 kb/s\n");
        QTest::newRow("total from the program") << head + "frame=1 time=00:00:30.00 bitrate=1" << qint64(0)
                                                << qint64(60000) << 50;
        // The header says 60 seconds, but the caller's 120 wins, so 30 seconds are 25 percent and
        // not 50.
        QTest::newRow("own total wins") << head + "time=00:00:30.00 bitrate=1" << qint64(120000) << qint64(120000) << 25;
        // ffmpeg repeats its status, so the text holds several times. The latest, 12 of 60
        // seconds, gives 20.
        QTest::newRow("last time counts") << head + "time=00:00:06.00 x\ntime=00:00:12.00 x" << qint64(0)
                                          << qint64(60000) << 20;
        QTest::newRow("time at the line end") << head + "time=00:00:45.00\n" << qint64(0) << qint64(60000) << 75;
        // Reaching the full length still gives 99, so the percentage alone cannot signal that the
        // run has finished.
        QTest::newRow("never 100 while running") << head + "time=00:01:00.00 x" << qint64(0) << qint64(60000) << 99;
        QTest::newRow("past the end") << head + "time=00:05:00.00 x" << qint64(0) << qint64(60000) << 99;
        QTest::newRow("not available") << head + "time=N/A bitrate=N/A" << qint64(0) << qint64(60000) << -1;
        // A negative time gives no percentage, yet the total is still taken from the header and
        // handed back as 60000.
        QTest::newRow("negative start") << head + "time=-00:00:00.04 x" << qint64(0) << qint64(60000) << -1;
        QTest::newRow("no total") << QStringLiteral("time=00:00:30.00 x") << qint64(0) << qint64(0) << -1;
        QTest::newRow("unknown total") << QStringLiteral("Duration: N/A, start\ntime=00:00:30.00 x") << qint64(0)
                                       << qint64(0) << -1;
        // 29 hours are 104400000 milliseconds; times 100 that no longer fits 32 bits, so the sum
        // has to be done in 64. The result, 96.67, is cut to 96.
        QTest::newRow("long total, no overflow")
            << QStringLiteral("Duration: 30:00:00.00, start\ntime=29:00:00.00 x") << qint64(0) << qint64(108000000)
            << 96;
        // At 6.5 hours the time multiplied by 100 is 2340000000, just past the largest signed
        // 32-bit number. 6.5 of 7 hours is 92.86, cut to 92.
        QTest::newRow("beyond six hours") << QStringLiteral("time=06:30:00.00 x") << qint64(7 * 3600000) << qint64(7 * 3600000)
                                          << 92;
    }
    void progress()
    {
        QFETCH(QString, text);
        QFETCH(qint64, expectedIn);
        QFETCH(qint64, expectedOut);
        QFETCH(int, percent);
        // The function writes to its argument, so it gets a copy, which is then compared as a
        // second result.
        qint64 expected = expectedIn;
        QCOMPARE(ParseFFmpegProgress(text, expected), percent);
        QCOMPARE(expected, expectedOut);
    }

    // What a run of unknown length has done: the last time and size ffmpeg printed.
    void processed_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<qint64>("bytes");
        // A kB counts as 1024 bytes here, so 1234kB is 1263616. The padding between the equals
        // sign and the number has to be skipped.
        QTest::newRow("both") << QStringLiteral("frame=  250 fps=50 q=28.0 size=    1234kB time=00:00:10.00 bitrate=1")
                              << qint64(10000) << qint64(1234 * 1024);
        // The closing status line writes Lsize and KiB in place of size and kB; both spellings
        // must be understood, and the later values win.
        QTest::newRow("last of each") << QStringLiteral("size=1kB time=00:00:01.00 x\nLsize=  2048KiB time=00:01:02.50 x")
                                      << qint64(62500) << qint64(2048 * 1024);
        // A size of 0 is a known value and differs from -1, so this row still counts as something
        // read.
        QTest::newRow("time not known yet") << QStringLiteral("size=       0kB time=N/A bitrate=N/A") << qint64(-1)
                                            << qint64(0);
        QTest::newRow("megabytes") << QStringLiteral("size= 12mB time=00:00:02.00") << qint64(2000)
                                   << qint64(12 * 1024 * 1024);
        QTest::newRow("nothing") << QStringLiteral("Input #0, h264") << qint64(-1) << qint64(-1);
    }
    void processed()
    {
        QFETCH(QString, text);
        QFETCH(qint64, ms);
        QFETCH(qint64, bytes);
        qint64 gotMs = 0;
        qint64 gotBytes = 0;
        // True as soon as one of the two values was found. Both start at 0, so the row with
        // nothing to read also proves that the function itself stores -1.
        QCOMPARE(ParseFFmpegProcessed(text, &gotMs, &gotBytes), ms >= 0 || bytes >= 0);
        QCOMPARE(gotMs, ms);
        QCOMPARE(gotBytes, bytes);
    }

    // Input suffixes are matched whatever their case and turned into the suffix for the output:
    // HLV gives flv. One that needs no change comes back exactly as written, so MKV stays in
    // capitals.
    void suffixes_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        const char* rows[][2] = {
            {"wm", "wmv"},     {"WMP", "wmv"},   {"rmvb", "mkv"}, {"ram", "mkv"},   {"ogm", "mkv"},
            {"ogx", "mkv"},    {"bik", "mkv"},   {"swf", "flv"},  {"HLV", "flv"},   {"qt", "mov"},
            {"mpeg2", "mpg"},  {"ifo", "mpg"},   {"mod", "mpg"},  {"tp", "ts"},     {"tpr", "ts"},
            {"m4p", "mp4"},    {"mpeg4", "mp4"}, {"3gpp", "3gp"}, {"3GP2", "3g2"},  {"divx", "avi"},
            {"acc", "aac"},    {"amr", "m4a"},   {"m4r", "m4a"},  {"ape", "flac"},  {"cda", "wav"},
            {"midi", "wav"},   {"sph", "wav"},   {"dts", "ac3"},  {"m1a", "mp2"},   {"mpc", "mka"},
            {"mp4", "mp4"},    {"MKV", "MKV"},   {"3gp", "3gp"},  {"webm", "webm"}, {"", ""},
        };
        for (const auto& row : rows)
            QTest::newRow(row[0][0] ? row[0] : "empty") << QString::fromLatin1(row[0]) << QString::fromLatin1(row[1]);
    }
    void suffixes()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(MapOutputSuffix(in), out);
    }

    void names_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("expected");
        // A fixed 14-digit stamp makes the names predictable. With _Trim_ in front the tail is 20
        // characters, and it stays whole: only the base is shortened.
        const QString stamp = QStringLiteral("20240131235959");
        QTest::newRow("short") << "holiday" << "mp4" << "holiday_Trim_" + stamp;
        // 200 characters: cut to fit 150 characters with the tail.
        QTest::newRow("long ascii") << QString(200, QLatin1Char('a')) << "mp4"
                                    << QString(150 - 20, QLatin1Char('a')) + "_Trim_" + stamp;
        // 100 three-byte letters: cut to fit 255 bytes with "(n)" and the suffix.
        const QString cjk(100, QChar(0x540D));
        // The bytes left for the base after the mark, the four of .mp4 and the 20 of the tail,
        // divided by three bytes a letter. Integer division drops the remainder, so no letter is
        // counted in part.
        const int room = (kMaxNameBytes - kUniqueMarkBytes - 4 - 20) / 3;
        QTest::newRow("long multibyte") << cjk << "mp4" << cjk.left(room) + "_Trim_" + stamp;
        // A letter outside the basic plane is never split.
        QString emoji;
        // Each letter takes two UTF-16 units and four UTF-8 bytes, so 80 of them are 160 units and
        // 320 bytes, over both limits.
        for (int i = 0; i < 80; ++i)
            emoji += QString::fromUcs4(U"\U0001F3AC");
        const QString tail = QStringLiteral("_Trim_") + stamp;
        QString fitted = emoji;
        // Takes off two units, one whole letter, at a time until both limits hold. Bytes decide
        // here: the 65 letters that 150 characters would allow already need 260 bytes.
        while (!NameFitsFileSystem(fitted + tail, QStringLiteral("mp4")) || fitted.size() + tail.size() > kMaxNameChars)
            fitted.chop(2);
        QTest::newRow("surrogate pairs") << emoji << "mp4" << fitted + tail;
    }
    void names()
    {
        QFETCH(QString, base);
        QFETCH(QString, suffix);
        QFETCH(QString, expected);
        const QString name = MakeDefaultOutputName(base, QStringLiteral("Trim"), QStringLiteral("20240131235959"), suffix);
        QCOMPARE(name, expected);
        QVERIFY(name.size() <= kMaxNameChars);
        QVERIFY(NameFitsFileSystem(name, suffix));
        QVERIFY(!name.isEmpty() && !name.at(0).isLowSurrogate());
        // Even with a two-digit copy number and the suffix added, the full file name must stay
        // within the byte limit.
        QVERIFY((name + QStringLiteral("(99).") + suffix).toUtf8().size() <= kMaxNameBytes);
    }

    void fitsFileSystem()
    {
        const QString suffix = QStringLiteral("mkv");
        // The largest base that fits, after the mark, the dot and the three letters of mkv. The
        // letter x is one byte, so characters equal bytes, and one more must be refused.
        const int room = kMaxNameBytes - kUniqueMarkBytes - 1 - 3;
        QVERIFY(NameFitsFileSystem(QString(room, QLatin1Char('x')), suffix));
        QVERIFY(!NameFitsFileSystem(QString(room + 1, QLatin1Char('x')), suffix));
        // 85 three-byte letters are 255 bytes: too long once "(n)" and the suffix are added.
        QVERIFY(!NameFitsFileSystem(QString(85, QChar(0x540D)), suffix));
    }
};

ZV_TEST_MAIN(TestToolExport)
#include "tst_toolexport.moc"
