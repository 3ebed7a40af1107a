#pragma once
// Media files with subtitle tracks of their own, made with ffmpeg on first use: an MKV with two
// text tracks (titles, languages, neither shown by default) and an MKV whose default ASS track
// holds 1,000 events drawn at the largest sizes; MKVs whose script asks for a font they carry
// (or not, or behind junk), and one with a track too large to be read.
#include "SubtitleTestUtil.h"
#include "TestSupport.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QColor>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QVariantMap>

namespace EmbeddedTest {

// A subtitle file the fixtures are made from, written once beside the generated fixtures.
inline QString SourceFile(const QString& name, const QByteArray& content)
{
    const QString dir = QFileInfo(ZvTest::MakeFixture(QStringLiteral("embedded_base.mp4"),
                                                      {"-f", "lavfi", "-i", "testsrc=size=32x32:rate=1:duration=1",
                                                       "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt",
                                                       "yuv420p"}))
                            .absolutePath();
    const QString path = dir + QLatin1Char('/') + name;
    if (!QFileInfo::exists(path))
        SubtitleTest::WriteFile(path, content);
    return path;
}

// Track 0: ASS "Signs" (eng), a large yellow "FIRST" from 0 to 5 s; track 1: SubRip "Dialogue"
// (fre), "SECOND SECOND" from 0 to 5 s. 5 s of a dark grey 320x240 picture, so that whatever is
// bright in it is a subtitle.
inline QString TwoTracks()
{
    const QString ass = SourceFile(
        QStringLiteral("embedded_signs.ass"),
        SubtitleTest::kAssHead + "Dialogue: 0,0:00:00.00,0:00:05.00,Default,,0,0,0,,{\\fs40\\c&H00FFFF&}FIRST\n");
    const QString srt =
        SourceFile(QStringLiteral("embedded_dialogue.srt"), "1\n00:00:00,000 --> 00:00:05,000\nSECOND SECOND\n\n");
    return ZvTest::MakeFixture(
        QStringLiteral("embedded_two_tracks.mkv"),
        {"-f", "lavfi", "-i", "color=c=0x202020:size=320x240:rate=25:duration=5", "-i", ass, "-i", srt, "-map", "0:v", "-map",
         "1", "-map", "2", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:s:0", "copy",
         "-c:s:1", "srt", "-metadata:s:s:0", "title=Signs", "-metadata:s:s:0", "language=eng", "-metadata:s:s:1",
         "title=Dialogue", "-metadata:s:s:1", "language=fre", "-disposition:s:0", "0", "-disposition:s:1", "0"});
}

// 40 s of a 640x360 test picture with a default ASS track of 1,000 events of
// {\fs300\bord108\blur54} shown from 0 to 20 s.
inline QString HostileDefaultTrack()
{
    const QString ass =
        SourceFile(QStringLiteral("embedded_hostile.ass"), SubtitleTest::AssEvents(1000, "{\\fs300\\bord108\\blur54}@@@@"));
    return ZvTest::MakeFixture(QStringLiteral("embedded_hostile_default40.mkv"),
                               {"-i", SubtitleTest::HostileClip(), "-i", ass, "-map", "0:v", "-map", "1", "-c:v",
                                "copy", "-c:s", "copy", "-disposition:s:0", "default"});
}

// A file beside the generated fixtures, written whole under its name once (tests running at
// the same time never read it half written).
inline QString StableFile(const QString& name, const QByteArray& content)
{
    const QString base = ZvTest::MakeFixture(
        QStringLiteral("embedded_base.mp4"), {"-f", "lavfi", "-i", "testsrc=size=32x32:rate=1:duration=1", "-c:v",
                                              "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p"});
    if (base.isEmpty())
        return QString();
    const QString path = QFileInfo(base).absolutePath() + QLatin1Char('/') + name;
    if (QFileInfo::exists(path))
        return path;
    const QString part = path + QStringLiteral(".part-%1").arg(QCoreApplication::applicationPid());
    if (!SubtitleTest::WriteFile(part, content))
        return QString();
    if (!QFile::rename(part, path))
        QFile::remove(part); // written meanwhile by another test
    return path;
}

// A font no system has: DejaVu Sans Mono with its family renamed "Zv Attached Mono" (same
// length, so that the name table's offsets hold). Empty when the system font is missing.
inline QString AttachedFont()
{
    QFile in(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"));
    if (!in.open(QIODevice::ReadOnly))
        return QString();
    QByteArray font = in.readAll();
    const QString from = QStringLiteral("DejaVu Sans Mono");
    const QString to = QStringLiteral("Zv Attached Mono");
    auto utf16be = [](const QString& text) {
        QByteArray out;
        for (const QChar c : text)
            out.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xff));
        return out;
    };
    font.replace(from.toLatin1(), to.toLatin1());
    font.replace(utf16be(from), utf16be(to));
    return StableFile(QStringLiteral("zv_attached_mono.ttf"), font);
}

enum class Fonts { Attached, None, JunkAndTooMany, Collections };

// 5 s of the dark picture with a default ASS track whose style asks for "Zv Attached Mono":
// "iiiiii" from 0 to 5 s, which that font draws about twice as wide as a proportional one.
// Attached: the font is attached. JunkAndTooMany: a junk "font" without a font's first bytes,
// then 64 junk fonts that start as one, then the font, beyond the bound. Collections: the head
// of a collection of 2 fonts, then one of 100,000 fonts (beyond the bound).
inline QString FontTrack(Fonts fonts)
{
    const QString ass = StableFile(
        QStringLiteral("embedded_font.ass"),
        "[Script Info]\nScriptType: v4.00+\nPlayResX: 320\nPlayResY: 240\n\n[V4+ Styles]\n"
        "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, Bold, "
        "Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, Shadow, Alignment, "
        "MarginL, MarginR, MarginV, Encoding\n"
        "Style: Default,Zv Attached Mono,40,&H00FFFFFF,&H00FFFFFF,&H00000000,&H00000000,0,0,0,0,100,100,0,0,1,0,0,"
        "2,10,10,10,1\n\n[Events]\n"
        "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
        "Dialogue: 0,0:00:00.00,0:00:05.00,Default,,0,0,0,,iiiiii\n");
    QStringList args{"-f", "lavfi", "-i", "color=c=0x202020:size=320x240:rate=25:duration=5", "-i", ass,
                     "-map", "0:v", "-map", "1", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p",
                     "-c:s", "copy", "-disposition:s:0", "default"};
    QString name = QStringLiteral("embedded_font_none.mkv");
    const QString font = AttachedFont();
    if (font.isEmpty())
        return QString();
    if (fonts == Fonts::JunkAndTooMany) {
        name = QStringLiteral("embedded_font_junk.mkv");
        args << "-attach" << StableFile(QStringLiteral("junk.ttf"), QByteArray(4096, 'J'));
        const QString starts = StableFile(QStringLiteral("starts_as_font.ttf"),
                                          QByteArray("\x00\x01\x00\x00", 4) + QByteArray(4096, 'J'));
        for (int i = 0; i < 64; ++i)
            args << "-attach" << starts;
    }
    if (fonts == Fonts::Collections) {
        name = QStringLiteral("embedded_font_collections.mkv");
        const QByteArray junk(4096, 'J');
        const QByteArray two("ttcf\x00\x01\x00\x00\x00\x00\x00\x02", 12);
        const QByteArray many("ttcf\x00\x01\x00\x00\x00\x01\x86\xa0", 12);
        args << "-attach" << StableFile(QStringLiteral("two.ttc"), two + junk) << "-attach"
             << StableFile(QStringLiteral("many.ttc"), many + junk);
    } else if (fonts != Fonts::None) {
        if (fonts == Fonts::Attached)
            name = QStringLiteral("embedded_font_attached.mkv");
        args << "-attach" << font;
    }
    const int attachments = fonts == Fonts::None        ? 0
                            : fonts == Fonts::Attached    ? 1
                            : fonts == Fonts::Collections ? 2
                                                          : 66;
    for (int i = 0; i < attachments; ++i)
        args << QStringLiteral("-metadata:s:t:%1").arg(i) << "mimetype=application/x-truetype-font";
    return ZvTest::MakeFixture(name, args);
}

// The FontTrack with attachments of kLargeAttachmentBytes: the font "Zv Attached Mono", then
// three large "fonts" (data that starts as a font), then a small PNG cover (image/png).
constexpr int kLargeAttachmentBytes = 24 * 1024 * 1024;
inline QString LargeAttachments()
{
    if (FontTrack(Fonts::None).isEmpty()) // writes the script
        return QString();
    const QString ass = StableFile(QStringLiteral("embedded_font.ass"), QByteArray());
    const QString font = AttachedFont();
    QImage cover(64, 64, QImage::Format_RGB32);
    cover.fill(Qt::red);
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        cover.save(&buffer, "PNG");
    }
    const QString large = StableFile(QStringLiteral("large_font.ttf"),
                                     QByteArray("\x00\x01\x00\x00", 4) + QByteArray(kLargeAttachmentBytes - 4, 'L'));
    const QString picture = StableFile(QStringLiteral("cover.png"), png);
    if (ass.isEmpty() || font.isEmpty() || large.isEmpty() || picture.isEmpty())
        return QString();
    QStringList args{"-f", "lavfi", "-i", "color=c=0x202020:size=320x240:rate=25:duration=5", "-i", ass,
                     "-map", "0:v", "-map", "1", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p",
                     "-c:s", "copy", "-attach", font, "-attach", large, "-attach", large, "-attach", large,
                     "-attach", picture};
    for (int i = 0; i < 4; ++i)
        args << QStringLiteral("-metadata:s:t:%1").arg(i) << "mimetype=application/x-truetype-font";
    args << "-metadata:s:t:4" << "mimetype=image/png";
    return ZvTest::MakeFixture(QStringLiteral("embedded_large_attachments.mkv"), args);
}

// Track 0: the "FIRST" script of TwoTracks; track 1: a script larger than any subtitle file
// read (17 events of 1 MB of text), which is refused.
inline QString RefusedTrack()
{
    QByteArray big = SubtitleTest::kAssHead;
    for (int i = 0; i < 17; ++i)
        big += "Dialogue: 0,0:00:00.00,0:00:05.00,Default,,0,0,0,,{\\fs40}" + QByteArray(1024 * 1024, 'x') + "\n";
    const QString first = SourceFile(
        QStringLiteral("embedded_signs.ass"),
        SubtitleTest::kAssHead + "Dialogue: 0,0:00:00.00,0:00:05.00,Default,,0,0,0,,{\\fs40\\c&H00FFFF&}FIRST\n");
    const QString second = StableFile(QStringLiteral("embedded_large_events.ass"), big);
    return ZvTest::MakeFixture(
        QStringLiteral("embedded_refused.mkv"),
        {"-f", "lavfi", "-i", "color=c=0x202020:size=320x240:rate=25:duration=5", "-i", first, "-i", second, "-map",
         "0:v", "-map", "1", "-map", "2", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:s",
         "copy", "-disposition:s:0", "0", "-disposition:s:1", "0"});
}

// The width of what is bright in the lower half of a picture; 0 when nothing is.
inline int BrightWidthInLowerHalf(const QImage& image)
{
    const QImage x = image.convertToFormat(QImage::Format_RGB32);
    int left = x.width();
    int right = -1;
    for (int row = x.height() / 2; row < x.height(); ++row) {
        const QRgb* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            if (qGray(p[col]) > 128) {
                left = qMin(left, col);
                right = qMax(right, col);
            }
        }
    }
    return right < 0 ? 0 : right - left + 1;
}

// The bright pixels of the lower half of a picture: what a subtitle draws on the dark picture.
inline int BrightInLowerHalf(const QImage& image)
{
    const QImage x = image.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int row = x.height() / 2; row < x.height(); ++row) {
        const QRgb* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        for (int col = 0; col < x.width(); ++col)
            n += qGray(p[col]) > 128 ? 1 : 0;
    }
    return n;
}

// Whether the pixel at a point of a picture is the colour of a block drawn by a picture track
// (pure red or pure green) rather than the dark picture.
inline bool BlockAt(const QImage& image, const QPoint& at, Qt::GlobalColor colour)
{
    if (!image.rect().contains(at))
        return false;
    const QColor c = image.pixelColor(at);
    if (colour == Qt::red)
        return c.red() > 180 && c.green() < 80 && c.blue() < 80;
    return c.green() > 180 && c.red() < 80 && c.blue() < 80;
}

// The picture-track clips on a 320x240 picture: where their red block (0.5 - 2.0 s) and green
// block (2.5 - 4.0 s) show, from their canvas (720x480 DVD, 720x576 DVB).
struct PictureClip
{
    QString kind;
    QString title;
    QString language;
    QPoint red;
    QPoint green;
};

inline QList<PictureClip> PictureClips()
{
    return {{QStringLiteral("dvd"), QStringLiteral("Pictures"), QStringLiteral("ger"), QPoint(160, 205), QPoint(160, 35)},
            {QStringLiteral("dvb"), QStringLiteral("Broadcast"), QStringLiteral("ita"), QPoint(160, 211), QPoint(160, 29)}};
}

// The options a media is played with: its path as a video, and more.
inline QVariantMap PlayOptions(const QString& path, const QVariantMap& more = {})
{
    QVariantMap options{{"path", path}, {"is_video", true}};
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        options.insert(it.key(), it.value());
    return options;
}

} // namespace EmbeddedTest
