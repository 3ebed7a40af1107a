// The choice between libswscale's gathering and plain horizontal scalers is about speed only:
// the pictures made are the same byte for byte, and the choice touches no other processor flag.

#include "FFmpegHandles.h"
#include "SwsColorspace.h"

#include <QtTest>
#include <vector>

extern "C" {
#include <libavutil/cpu.h>
}

using namespace QtAV;

namespace {

// A 1080p YUV 4:2:0 picture with gradients and a little noise, so every filter tap counts.
FramePtr TestPicture()
{
    FramePtr f = MakeFrame();
    f->width = 1920;
    f->height = 1080;
    f->format = AV_PIX_FMT_YUV420P;
    if (av_frame_get_buffer(f.get(), 64) < 0)
        return nullptr;
    quint32 seed = 12345;
    for (int p = 0; p < 3; ++p) {
        const int h = p ? f->height / 2 : f->height;
        const int w = p ? f->width / 2 : f->width;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                seed = seed * 1103515245u + 12345u;
                f->data[p][y * f->linesize[p] + x] = uint8_t((x + 2 * y + p * 60) / 8 + ((seed >> 16) & 15));
            }
        }
    }
    return f;
}

// The picture scaled to 1280x720 in its format and then converted to BGRA, as the raster
// renderer does, with contexts made under the processor flags in force now.
QByteArray ScaleAndConvert(const AVFrame* src)
{
    SwsContextPtr scale(sws_getContext(src->width, src->height, AV_PIX_FMT_YUV420P, 1280, 720, AV_PIX_FMT_YUV420P,
                                       SWS_AREA, nullptr, nullptr, nullptr));
    SwsContextPtr direct(sws_getContext(src->width, src->height, AV_PIX_FMT_YUV420P, 1280, 720, AV_PIX_FMT_BGRA,
                                        SWS_BILINEAR, nullptr, nullptr, nullptr));
    FramePtr mid = MakeFrame();
    mid->width = 1280;
    mid->height = 720;
    mid->format = AV_PIX_FMT_YUV420P;
    if (!scale || !direct || av_frame_get_buffer(mid.get(), 64) < 0)
        return {};
    sws_scale(scale.get(), src->data, src->linesize, 0, src->height, mid->data, mid->linesize);
    std::vector<uint8_t> rgb(size_t(1280) * 720 * 4);
    uint8_t* dst[4] = {rgb.data(), nullptr, nullptr, nullptr};
    const int stride[4] = {1280 * 4, 0, 0, 0};
    sws_scale(direct.get(), src->data, src->linesize, 0, src->height, dst, stride);
    QByteArray out;
    for (int p = 0; p < 3; ++p) {
        const int h = p ? 360 : 720;
        const int w = p ? 640 : 1280;
        for (int y = 0; y < h; ++y)
            out.append(reinterpret_cast<const char*>(mid->data[p] + y * mid->linesize[p]), w);
    }
    out.append(reinterpret_cast<const char*>(rgb.data()), int(rgb.size()));
    return out;
}

} // namespace

class tst_ScalerChoice : public QObject
{
    Q_OBJECT

private slots:
    void samePicturesEitherWay()
    {
        const FramePtr src = TestPicture();
        QVERIFY(src);
        av_force_cpu_flags(-1);
        const int detected = av_get_cpu_flags();
        const QByteArray gathering = ScaleAndConvert(src.get());
        av_force_cpu_flags(detected | AV_CPU_FLAG_SLOW_GATHER);
        const QByteArray plain = ScaleAndConvert(src.get());
        av_force_cpu_flags(-1);
        QVERIFY(!gathering.isEmpty());
        QVERIFY(gathering == plain);

        PreferFasterScaler();
        const int chosen = av_get_cpu_flags();
        QCOMPARE(chosen & ~AV_CPU_FLAG_SLOW_GATHER, detected & ~AV_CPU_FLAG_SLOW_GATHER);
        QVERIFY(ScaleAndConvert(src.get()) == gathering);
    }
};

QTEST_GUILESS_MAIN(tst_ScalerChoice)
#include "tst_scalerchoice.moc"
