#pragma once
// Media files with subtitle tracks of their own, made with ffmpeg on first use: an MKV with two
// text tracks (titles, languages, neither shown by default) and an MKV whose default ASS track
// holds 1,000 events drawn at the largest sizes.
#include "SubtitleTestUtil.h"
#include "TestSupport.h"

#include <QDir>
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

// 10 s of a 640x360 test picture with a default ASS track of 1,000 events of
// {\fs300\bord108\blur54} shown from 0 to 20 s.
inline QString HostileDefaultTrack()
{
    const QString ass =
        SourceFile(QStringLiteral("embedded_hostile.ass"), SubtitleTest::AssEvents(1000, "{\\fs300\\bord108\\blur54}@@@@"));
    return ZvTest::MakeFixture(QStringLiteral("embedded_hostile_default.mkv"),
                               {"-i", SubtitleTest::HostileClip(), "-i", ass, "-map", "0:v", "-map", "1", "-c:v",
                                "copy", "-c:s", "copy", "-disposition:s:0", "default"});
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
