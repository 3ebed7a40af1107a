#pragma once

// Picture comparisons for the tests of the FFmpeg-based thumbnail tool and preview, numbered
// program streams, and a busy processor for the engines' tests.

#include "TestSupport.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

#include <atomic>
#include <climits>
#include <thread>
#include <vector>

#include <sched.h>

namespace MediaTest {

// Frames first .. first + count - 1 of a video as the ffmpeg program decodes them, in RGBA (the
// filter convert turns them into it, e.g. with another colour matrix).
inline QVector<QImage> ReferenceFrames(const QString& path, int first, int count, QSize size,
                                       const QString& convert = QStringLiteral("format=rgba"))
{
    QByteArray raw;
    const QString select =
        QStringLiteral("select=between(n\\,%1\\,%2),%3").arg(first).arg(first + count - 1).arg(convert);
    const int rc = ZvTest::Run(QStringLiteral("ffmpeg"),
                               {"-hide_banner", "-loglevel", "error", "-nostdin", "-i", path, "-vf", select,
                                "-vsync", "0", "-f", "rawvideo", "-"},
                               &raw);
    QVector<QImage> frames;
    const int bytes = size.width() * size.height() * 4;
    for (int i = 0; rc == 0 && (i + 1) * bytes <= raw.size(); ++i) {
        frames << QImage(reinterpret_cast<const uchar*>(raw.constData() + i * bytes), size.width(), size.height(),
                         size.width() * 4, QImage::Format_RGBA8888)
                      .copy();
    }
    return frames;
}

// Mean absolute difference of the colour channels, 0 to 255.
inline double MeanDiff(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return 255.0;
    const QImage x = a.convertToFormat(QImage::Format_RGBA8888);
    const QImage y = b.convertToFormat(QImage::Format_RGBA8888);
    qint64 sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        const uchar* p = x.constScanLine(row);
        const uchar* q = y.constScanLine(row);
        for (int col = 0; col < x.width() * 4; ++col) {
            if (col % 4 != 3)
                sum += qAbs(int(p[col]) - int(q[col]));
        }
    }
    return double(sum) / (x.width() * x.height() * 3);
}

// Index of the frame among first .. last closest to the image, its difference in *diff.
inline int ClosestFrame(const QImage& image, const QVector<QImage>& frames, double* diff = nullptr, int first = 0,
                        int last = INT_MAX)
{
    int best = -1;
    double bestDiff = 1e9;
    for (int n = qMax(0, first); n <= qMin(int(frames.size()) - 1, last); ++n) {
        const double d = MeanDiff(image, frames[n]);
        if (d < bestDiff) {
            bestDiff = d;
            best = n;
        }
    }
    if (diff)
        *diff = bestDiff;
    return best;
}

// A clip of frames whose every frame differs from its neighbours all over (a brightness ramp
// repeating every 36 frames): 320x240 at 50 frames per second, a key frame every 25 frames,
// B-frames.
inline QString RampClip(const QString& name, int frames)
{
    return ZvTest::MakeFixture(name, {"-f", "lavfi", "-i",
                                      "nullsrc=size=320x240:rate=50,format=yuv420p,"
                                      "geq=lum=16+mod(N*6\\,216):cb=128:cr=128",
                                      "-frames:v", QString::number(frames), "-c:v", "libx264", "-preset", "veryfast",
                                      "-g", "25", "-bf", "2", "-pix_fmt", "yuv420p"});
}

// A still picture that shows which way it is turned: dark grey with a red block in the top-left
// corner and a blue one at the right of the bottom edge, 25 frames per second, 2 s.
inline QStringList StillPicture(const QSize& size)
{
    const int w = size.width();
    const int h = size.height();
    return {"-f", "lavfi", "-i",
            QStringLiteral("color=c=0x303030:size=%1x%2:rate=25:duration=2,"
                           "drawbox=x=0:y=0:w=%3:h=%4:color=red:t=fill,"
                           "drawbox=x=%5:y=%6:w=%3:h=%4:color=blue:t=fill")
                .arg(w).arg(h).arg(w / 4).arg(h / 3).arg(w - w / 4).arg(h - h / 3),
            "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-g", "25"};
}

// The still picture stored at 320x180 in a stream whose display matrix turns it by the given
// "rotate" tag (90 or 270, clockwise as players show it): shown upright at 180x320.
inline QString RotatedClip(int rotate)
{
    const QString stored = ZvTest::MakeFixture(QStringLiteral("still_320x180.mp4"), StillPicture(QSize(320, 180)));
    if (stored.isEmpty())
        return QString();
    return ZvTest::MakeFixture(QStringLiteral("still_rotate%1.mp4").arg(rotate),
                               {"-i", stored, "-c", "copy", "-metadata:s:v", QStringLiteral("rotate=%1").arg(rotate)});
}

// The still picture stored at 240x180 with 4:3 pixels: shown at 320x180.
inline QString AnamorphicClip()
{
    QStringList args = StillPicture(QSize(240, 180));
    args << "-vf" << "setsar=4/3";
    return ZvTest::MakeFixture(QStringLiteral("still_anamorphic_240x180.mp4"), args);
}

// The first picture of a clip as the ffmpeg program shows it (turned upright, at the given
// size), in RGBA.
inline QImage ReferencePicture(const QString& path, const QSize& size)
{
    QByteArray raw;
    const int rc = ZvTest::Run(QStringLiteral("ffmpeg"),
                               {"-hide_banner", "-loglevel", "error", "-nostdin", "-i", path, "-frames:v", "1", "-vf",
                                QStringLiteral("scale=%1:%2,format=rgba").arg(size.width()).arg(size.height()),
                                "-f", "rawvideo", "-"},
                               &raw);
    if (rc != 0 || raw.size() < size.width() * size.height() * 4)
        return QImage();
    return QImage(reinterpret_cast<const uchar*>(raw.constData()), size.width(), size.height(), size.width() * 4,
                  QImage::Format_RGBA8888)
        .copy();
}

// 30 s of MPEG video at 25 pictures a second in an MPEG program stream, with sound; every picture
// shows its number in twelve bars across it (see FrameNumber()). MPEG-2 at 720x576 unless the
// arguments say otherwise (they come after the defaults).
inline QString ProgramStream(const QString& name, const QStringList& video, const QString& size = "720x576")
{
    return ZvTest::MakeFixture(
        name, QStringList{"-f", "lavfi", "-i",
                          QStringLiteral("nullsrc=size=%1:rate=25:duration=30,format=yuv420p,"
                                         "geq=lum='if(mod(floor(N/pow(2\\,floor(X*12/W)))\\,2)\\,235\\,16)':"
                                         "cb=128:cr=128")
                              .arg(size),
                          "-f", "lavfi", "-i", "sine=frequency=440:duration=30", "-c:v", "mpeg2video", "-b:v", "6M"}
            + video);
}

// The number of the picture a barred picture shows (bar k bright: bit k set).
inline int FrameNumber(const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int k = 0; k < 12; ++k) {
        const int x = int((k + 0.5) * image.width() / 12);
        if (qGray(image.pixel(x, image.height() / 2)) > 128)
            n |= 1 << k;
    }
    return n;
}

// Holds the calling thread, and the threads it starts from here on, to the first two processors
// it may run on (the player of a user who gave it two cores); false when it may run on one only.
inline bool HoldToTwoCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) != 0)
        return false;
    cpu_set_t two;
    CPU_ZERO(&two);
    int held = 0;
    for (int cpu = 0; cpu < CPU_SETSIZE && held < 2; ++cpu) {
        if (CPU_ISSET(cpu, &set)) {
            CPU_SET(cpu, &two);
            ++held;
        }
    }
    return held == 2 && sched_setaffinity(0, sizeof(two), &two) == 0;
}

// Two busy loops on each processor the calling thread may run on, while it lives: the machine of
// a user who compiles something beside the player.
class BusyLoops
{
public:
    BusyLoops()
    {
        cpu_set_t set;
        CPU_ZERO(&set);
        const int cpus = sched_getaffinity(0, sizeof(set), &set) == 0 ? CPU_COUNT(&set) : 2;
        for (int i = 0; i < 2 * qMax(1, cpus); ++i)
            m_threads.emplace_back([this] {
                volatile unsigned n = 0;
                while (!m_stop.load(std::memory_order_relaxed))
                    n = n + 1;
            });
    }
    ~BusyLoops()
    {
        m_stop = true;
        for (std::thread& t : m_threads)
            t.join();
    }
    BusyLoops(const BusyLoops&) = delete;
    BusyLoops& operator=(const BusyLoops&) = delete;

private:
    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_threads;
};

} // namespace MediaTest
