#pragma once
// What the subtitle tests share: the head of an ordinary ASS script and events under it,
// writing a file whole, and the clip, file names and memory reading of the hostile-subtitle
// tests of both engines.
#include "TestSupport.h"

#include <QByteArray>
#include <QFile>
#include <QRandomGenerator>
#include <QString>
#include <QTemporaryDir>
#include <QVector>

namespace SubtitleTest {

// The head of an ordinary ASS script (one default style, a 384x288 play area).
inline const QByteArray kAssHead =
    "[Script Info]\nScriptType: v4.00+\nPlayResX: 384\nPlayResY: 288\n\n"
    "[V4+ Styles]\n"
    "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, "
    "BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, "
    "BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, Encoding\n"
    "Style: Default,sans-serif,20,&H00FFFFFF,&H00FFFFFF,&H00000000,&H00000000,0,0,0,0,"
    "100,100,0,0,1,2,1,2,10,10,10,1\n\n"
    "[Events]\n"
    "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n";

// The head and count events shown from 0 to 20 s; '@' in text becomes a letter of its own per
// event, so that no two events share their drawing.
inline QByteArray AssEvents(int count, const QByteArray& text)
{
    QByteArray out = kAssHead;
    for (int i = 0; i < count; ++i) {
        QByteArray t = text;
        t.replace('@', QByteArray(1, char('A' + i % 26)));
        out += "Dialogue: 0,0:00:00.00,0:00:20.00,Default,,0,0,0,," + t + "\n";
    }
    return out;
}

// The head and count events ending at 20 s whose start field is written as given (libass reads
// one it cannot read as 0); '@' in text as above.
inline QByteArray AssEventsFrom(int count, const QByteArray& start, const QByteArray& text)
{
    QByteArray out = kAssHead;
    for (int i = 0; i < count; ++i) {
        QByteArray t = text;
        t.replace('@', QByteArray::number(i));
        out += "Dialogue: 0," + start + ",0:00:20.00,Default,,0,0,0,," + t + "\n";
    }
    return out;
}

// The hostile shapes both engines are played with: content, suffix and whether it is shown
// (bounded) or refused.
struct HostileShape
{
    const char* name;
    QByteArray content;
    const char* suffix;
    bool shown;
};

inline QVector<HostileShape> HostileShapes()
{
    QByteArray secondRes = AssEvents(20, "{\\fs2000\\bord200}@");
    secondRes += "PlayResY: 100000\n";
    QByteArray lowerRes = AssEvents(20, "{\\fs2000\\bord200}@");
    lowerRes.replace("PlayResY: 288\n", "PlayResY: 288\nplayresy: 100000\n");
    QByteArray lessThan;
    for (int i = 0; i < 200; ++i) {
        lessThan += QByteArray::number(i + 1) + "\n00:00:00,000 --> 00:00:20,000\n" + QByteArray(16380, '<') + "\n\n";
    }
    // named for another format than the one they hold: the engines read them as they are
    QByteArray srtCues;
    for (int i = 0; i < 400; ++i) {
        srtCues += QByteArray::number(i + 1) + "\n00:00:00,000 --> 00:00:20,000\n<font size=\"3000\">@@</font>\n\n";
    }
    QByteArray vttCues = "WEBVTT\n\n" + QByteArray(srtCues).replace(",000", ".000");
    QByteArray random(16 * 1024 * 1024, '\0');
    QRandomGenerator gen(51);
    gen.fillRange(reinterpret_cast<quint32*>(random.data()), random.size() / 4);
    return {
        {"exponent", AssEvents(20, "{\\fs2e3\\bord2e2\\blur1e3}@"), "ass", true},
        {"blank before the value", AssEvents(20, "{\\fs 2000\\bord 200\\blur 900}@"), "ass", true},
        {"second PlayResY after the events", secondRes, "ass", true},
        {"PlayResY in lower case", lowerRes, "ass", true},
        {"unreadable start times", AssEventsFrom(1000, "x", "{\\fs300\\bord108\\blur54}@"), "ass", true},
        {"negative start times", AssEventsFrom(300, "-0:00:00.00", "{\\fs300\\bord108\\blur54}@"), "ass", true},
        {"lines of '<'", lessThan, "srt", true},
        {"random bytes", random, "srt", false},
        {"SubRip named .ass", srtCues, "ass", true},
        {"ASS named .srt", AssEvents(20, "{\\fs2000\\bord200\\blur900}@"), "srt", true},
        {"WebVTT named .srt", vttCues, "srt", true},
    };
}

// Writes the bytes as the whole file.
inline bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The peak memory of this process (VmHWM of /proc/self/status) in kB; -1 when unknown.
inline qint64 PeakKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// The clip the hostile files are played with: 40 s of a 640x360 test picture, so that it still
// plays after the longest the tests wait for a file to be prepared (20 s) on a busy machine.
inline QString HostileClip()
{
    return ZvTest::MakeFixture(QStringLiteral("hostilesubs_clip40s.mp4"),
                               {"-f", "lavfi", "-i", "testsrc=size=640x360:rate=25:duration=40", "-c:v", "libx264",
                                "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-g", "25"});
}

// The files of the current test row in a folder: a clip named after the row and the subtitle
// file of the same name beside it.
struct RowFiles
{
    QString name; // the row's tag, spaces made underscores
    QString media;
    QString subtitle;
};

inline RowFiles FilesOfRow(const QTemporaryDir& dir, const QString& suffix)
{
    RowFiles files;
    files.name = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
    files.media = dir.filePath(files.name + QStringLiteral(".mp4"));
    files.subtitle = dir.filePath(files.name + QLatin1Char('.') + suffix);
    return files;
}

} // namespace SubtitleTest
