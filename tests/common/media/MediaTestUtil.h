#pragma once

// Picture comparisons for the tests of the FFmpeg-based thumbnail tool and preview.

#include "TestSupport.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QVector>

#include <climits>

namespace MediaTest {

// Frames first .. first + count - 1 of a video as the ffmpeg program decodes them, in RGBA.
inline QVector<QImage> ReferenceFrames(const QString& path, int first, int count, QSize size)
{
    QByteArray raw;
    const QString select =
        QStringLiteral("select=between(n\\,%1\\,%2),format=rgba").arg(first).arg(first + count - 1);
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

} // namespace MediaTest
