// Subtitle files: reading, text encodings, timing with delay, and drawing by both engines.
#include "TestSupport.h"

#include "Subtitle.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>

using namespace QtAV;

namespace {

// Opening for writing truncates, so a name can be used again with new bytes. The file is closed,
// and so flushed, when f goes out of scope, before the caller reads it by path. A null string
// means it could not be opened.
QString WriteFile(const QString& name, const QByteArray& bytes)
{
    const QString path = ZvTest::TempHome() + "/" + name;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    f.write(bytes);
    return path;
}

// Pixels of the image whose colour is near c (alpha above half).
int CountNear(const QImage& image, const QColor& c, int tolerance = 60)
{
    int n = 0;
    // ARGB32 holds one QRgb per pixel with the colour not multiplied by alpha, which makes the
    // cast of the scan line below valid and keeps half-transparent edges from looking darker than
    // they are.
    const QImage img = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = line[x];
            // The limit is strict: for yellow (255, 255, 0) and a tolerance of 60, a pixel of
            // (200, 200, 50) is off by 55, 55 and 50 and counts, while a red of 195 is off by
            // exactly 60 and does not.
            if (qAlpha(p) > 128 && qAbs(qRed(p) - c.red()) < tolerance && qAbs(qGreen(p) - c.green()) < tolerance
                && qAbs(qBlue(p) - c.blue()) < tolerance)
                ++n;
        }
    }
    return n;
}

} // namespace

class TestSubtitle : public QObject
{
    Q_OBJECT
private slots:
    void read_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("text");
        QTest::newRow("srt") << ZvTest::Fixture("sub/clip.srt") << "Hello subtitles";
        QTest::newRow("ass") << ZvTest::Fixture("sub/clip.ass") << "Hello ASS";
    }

    void read()
    {
        QFETCH(QString, file);
        QFETCH(QString, text);
        Subtitle s;
        // The signal count is read right after setFile with no event loop in between, so loaded
        // has to be emitted before setFile returns.
        QSignalSpy spy(&s, &Subtitle::loaded);
        QVERIFY(s.setFile(file));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), file);
        QCOMPARE(s.file(), file);
        QCOMPARE(s.engine(), QStringLiteral("LibASS"));
        QCOMPARE(s.cues().size(), 1);
        QCOMPARE(s.cues().at(0).startMs, qint64(0));
        QCOMPARE(s.cues().at(0).endMs, qint64(2500));
        QCOMPARE(s.textAt(1.0), text);
        QCOMPARE(s.textAt(2.6), QString());
    }

    void failures_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("missing") << ZvTest::TempHome() + "/none.srt";
        QTest::newRow("a video") << ZvTest::Fixture("clip.mp4");
        QTest::newRow("garbage") << ZvTest::Fixture("corrupt.mp4");
        QTest::newRow("empty path") << QString();
        // a playlist dressed as a subtitle must not make the reader open the file it names
        QFile::copy(ZvTest::Fixture("sub/clip.srt"), ZvTest::TempHome() + "/named.srt");
        // The playlist names its target by a relative path. With the temp home as current
        // directory that path leads to an existing file, so a refusal is not just a missing
        // target. The change lasts beyond this function.
        QDir::setCurrent(ZvTest::TempHome());
        QTest::newRow("playlist") << WriteFile("playlist.srt", "ffconcat version 1.0\nfile named.srt\n");
    }

    void failures()
    {
        QFETCH(QString, file);
        Subtitle s;
        // A good file is loaded first, so a failed load must also drop the old cue: one unloaded
        // signal, no text, no image. The spies are made afterwards and do not see this first load.
        QVERIFY(s.setFile(ZvTest::Fixture("sub/clip.srt")));
        QSignalSpy loadedSpy(&s, &Subtitle::loaded);
        QSignalSpy unloadedSpy(&s, &Subtitle::unloaded);
        QVERIFY(!s.setFile(file));
        QVERIFY(!s.isLoaded());
        QCOMPARE(loadedSpy.count(), 0);
        QCOMPARE(unloadedSpy.count(), 1);
        QCOMPARE(s.textAt(1.0), QString());
        QVERIFY(s.image(QSize(320, 240), 1.0).isNull());
    }

    // A positive delay shows the cue later by that many seconds.
    void delay_data()
    {
        // The cue runs from 0 to 2.5 s. With +1 it is shown from 1.0 to 3.5, so 0.5 is too early,
        // 3.4 is inside and 3.6 is past it. With -1 it ends at 1.5, so 1.4 is inside and 1.6 is
        // not.
        QTest::addColumn<double>("delay");
        QTest::addColumn<double>("time");
        QTest::addColumn<bool>("shown");
        QTest::newRow("none, inside") << 0.0 << 2.4 << true;
        QTest::newRow("none, after") << 0.0 << 2.6 << false;
        QTest::newRow("+1, before") << 1.0 << 0.5 << false;
        QTest::newRow("+1, late part") << 1.0 << 3.4 << true;
        QTest::newRow("+1, after") << 1.0 << 3.6 << false;
        QTest::newRow("-1, early end") << -1.0 << 1.6 << false;
        QTest::newRow("-1, inside") << -1.0 << 1.4 << true;
    }

    void delay()
    {
        QFETCH(double, delay);
        QFETCH(double, time);
        QFETCH(bool, shown);
        for (const QString& engine : Subtitle::supportedEngines()) {
            Subtitle s;
            s.setEngines({engine});
            QVERIFY(s.setFile(ZvTest::Fixture("sub/clip.srt")));
            // Set after the load, so the delay must work on a file already read. Text and image
            // are asked for the same time and have to agree for each engine.
            s.setDelay(delay);
            QCOMPARE(!s.textAt(time).isEmpty(), shown);
            QCOMPARE(!s.image(QSize(320, 240), time).isNull(), shown);
        }
    }

    // A file read here is UTF-8 (or UTF-16 by its mark) unless a codec is named; choosing the
    // encoding of a file is the player's (SubtitleSource), which hands over the decoded text.
    void encodings_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("codec");
        QTest::addColumn<QString>("text");
        const QByteArray head = "1\n00:00:00,000 --> 00:00:02,000\n";
        QTest::newRow("utf-8") << head + "Caf\xc3\xa9\n\n" << QByteArray("AutoDetect") << QString::fromUtf8("Café");
        QTest::newRow("utf-8 bom") << "\xEF\xBB\xBF" + head + "\xc3\xa9t\xc3\xa9\n\n" << QByteArray("AutoDetect") << QString::fromUtf8("été");
        QTest::newRow("latin-1 named") << head + "Caf\xe9\n\n" << QByteArray("Windows-1252") << QString::fromUtf8("Café");
        // A lone E9 followed by a space is not valid UTF-8. It becomes U+FFFD, the bytes EF BF BD,
        // and the text after it survives.
        QTest::newRow("stray byte replaced") << head + "Caf\xe9 ok\n\n" << QByteArray("AutoDetect")
                                             << QString::fromUtf8("Caf\xef\xbf\xbd ok");
        // The literal is split before "ber" because b is a hex digit and would otherwise be taken
        // into the escape before it.
        const QString utf16 = QString::fromUtf8("1\n00:00:00,000 --> 00:00:02,000\n\xc3\xbc" "ber\n\n");
        // utf16() gives code units in the byte order of the machine, so these bytes agree with the
        // FF FE mark on a little-endian one. Each unit takes two bytes, hence the size times 2.
        const QByteArray utf16le = QByteArray("\xFF\xFE")
                                   + QByteArray(reinterpret_cast<const char*>(utf16.utf16()), utf16.size() * 2);
        QTest::newRow("utf-16 mark") << utf16le << QByteArray("AutoDetect") << QString::fromUtf8("\xc3\xbc" "ber");
        QTest::newRow("named") << head + "\xc4\xe3\xba\xc3\n\n" << QByteArray("GBK") << QString::fromUtf8("你好");
    }

    void encodings()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, codec);
        QFETCH(QString, text);
        const QString path = WriteFile("enc.srt", bytes);
        Subtitle s;
        s.setCodec(codec);
        QVERIFY(s.setFile(path));
        QCOMPARE(s.textAt(1.0), text);
    }

    // libass draws the file's own style (yellow); the text engine draws in the colour set.
    void drawing()
    {
        Subtitle ass;
        ass.setEngines({"LibASS"});
        QVERIFY(ass.setFile(ZvTest::Fixture("sub/clip.ass")));
        const QImage a = ass.image(QSize(320, 240), 1.0);
        QVERIFY(!a.isNull());
        QVERIFY2(CountNear(a, QColor(255, 255, 0)) > 50, "no yellow text drawn");
        // the text sits in the lower half
        QCOMPARE(CountNear(a.copy(0, 0, 320, 120), QColor(255, 255, 0)), 0);

        Subtitle text;
        text.setEngines({"FFmpeg"});
        text.setColor(QColor(255, 0, 0));
        QVERIFY(text.setFile(ZvTest::Fixture("sub/clip.srt")));
        QCOMPARE(text.engine(), QStringLiteral("FFmpeg"));
        const QImage t = text.image(QSize(320, 240), 1.0);
        QVERIFY(!t.isNull());
        QVERIFY2(CountNear(t, QColor(255, 0, 0)) > 50, "no red text drawn");
        QCOMPARE(CountNear(t.copy(0, 0, 320, 120), QColor(255, 0, 0)), 0);
    }

    void engineChoice()
    {
        Subtitle s;
        // An unknown name is dropped and the case of a known one does not matter: the list comes
        // back as FFmpeg alone, in its own spelling.
        s.setEngines({"Nope", "ffmpeg"});
        QCOMPARE(s.engines(), QStringList{"FFmpeg"});
        QVERIFY(s.setFile(ZvTest::Fixture("sub/clip.ass")));
        QCOMPARE(s.engine(), QStringLiteral("FFmpeg"));
        QCOMPARE(s.textAt(0.5), QStringLiteral("Hello ASS"));
        // changing engines reloads the file with the new one
        QSignalSpy spy(&s, &Subtitle::loaded);
        s.setEngines({"LibASS"});
        QCOMPARE(spy.count(), 1);
        QCOMPARE(s.engine(), QStringLiteral("LibASS"));
        // An empty list unloads the file; it does not fall back to a default engine.
        s.setEngines({});
        QVERIFY(!s.isLoaded());
        QCOMPARE(Subtitle::supportedSuffixes().mid(0, 3), (QStringList{"ass", "ssa", "srt"}));
    }
};

ZV_TEST_MAIN(TestSubtitle)
#include "tst_subtitle.moc"
