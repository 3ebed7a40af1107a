/*
 * Turns decoded frames into interleaved bytes through one libswresample context that is kept from
 * frame to frame. convert() first calls configure(), which keeps the context while input, output
 * format and speed match those it was built for, and rebuilds it otherwise. The setters therefore
 * only store values, which take effect at the next frame. A rebuild or reset() discards the
 * samples still held inside the context.
 */
#include "AudioResampler.h"

#include <QVector>
#include <cmath>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
#include <libswresample/swresample.h>
}

namespace QtAV {

AudioResampler::AudioResampler() = default;

AudioResampler::~AudioResampler() = default;

void AudioResampler::setOutputFormat(const AudioFormat& format)
{
    m_out = format;
}

// Zero and negative speeds are ignored, since configure() divides the output rate by this value.
void AudioResampler::setSpeed(double speed)
{
    if (speed > 0)
        m_speed = speed;
}

void AudioResampler::reset()
{
    m_swr.reset();
}

QVector<double> AudioResampler::mixMatrix(AudioFormat::ChannelLayout layout, int inChannels, int outChannels)
{
    if (inChannels <= 0 || outChannels <= 0)
        return {};
    QVector<double> row(inChannels, 0.0);
    const int left = 0;
    const int right = inChannels > 1 ? 1 : 0;
    switch (layout) {
    case AudioFormat::ChannelLayout_Left:
        row[left] = 1.0;
        break;
    case AudioFormat::ChannelLayout_Right:
        row[right] = 1.0;
        break;
    case AudioFormat::ChannelLayout_Center:
        if (left == right) {
            row[left] = 1.0;
        } else {
            row[left] = 0.5;
            row[right] = 0.5;
        }
        break;
    default:
        return {};
    }
    QVector<double> m;
    // Each output channel gets the same row, so Left with stereo input and two outputs gives 1, 0,
    // 1, 0: both speakers play the left channel.
    m.reserve(inChannels * outChannels);
    for (int o = 0; o < outChannels; ++o)
        m += row;
    return m;
}

bool AudioResampler::configure(const AVFrame* frame)
{
    const quint64 mask = frame->ch_layout.order == AV_CHANNEL_ORDER_NATIVE ? frame->ch_layout.u.mask : 0;
    if (m_swr && m_inRate == frame->sample_rate && m_inFormat == frame->format
        && m_inChannels == frame->ch_layout.nb_channels && m_inMask == mask && m_madeFor == m_out
        && qFuzzyCompare(m_madeSpeed, m_speed))
        return true;
    m_swr.reset();
    // The old context is already gone here, so a failure leaves m_swr null and the next frame
    // tries again.
    if (!m_out.isValid() || frame->sample_rate <= 0 || frame->ch_layout.nb_channels <= 0)
        return false;

    AVChannelLayout in = {}; // av_channel_layout_copy frees what the target held first
    if (frame->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || av_channel_layout_check(&frame->ch_layout) == 0)
        av_channel_layout_default(&in, frame->ch_layout.nb_channels);
    else if (av_channel_layout_copy(&in, &frame->ch_layout) < 0)
        return false;
    AVChannelLayout out = {};
    if (const quint64 speakers = m_out.speakers())
        av_channel_layout_from_mask(&out, speakers);
    else
        av_channel_layout_default(&out, m_out.channels());
    // Speed comes from producing fewer or more samples than the output rate needs: at 48000 Hz and
    // speed 1.5 the target is 32000, so one second of input plays in two thirds of a second.
    const int outRate = qMax(1, int(std::lround(m_out.sampleRate() / m_speed)));
    SwrContext* made = nullptr;
    const int r = swr_alloc_set_opts2(&made, &out, AVSampleFormat(m_out.avSampleFormat()), outRate, &in,
                                      AVSampleFormat(frame->format), frame->sample_rate, 0, nullptr);
    m_swr.reset(made);
    if (r < 0 || !m_swr) {
        av_channel_layout_uninit(&in);
        m_swr.reset();
        return false;
    }
    // A custom matrix has to be set before swr_init(), which otherwise builds its own from the two
    // layouts.
    const QVector<double> matrix = mixMatrix(m_out.channelLayout(), in.nb_channels, m_out.channels());
    if (!matrix.isEmpty())
        swr_set_matrix(m_swr.get(), matrix.constData(), in.nb_channels);
    av_channel_layout_uninit(&in);
    if (swr_init(m_swr.get()) < 0) {
        m_swr.reset();
        return false;
    }
    m_inRate = frame->sample_rate;
    m_inFormat = frame->format;
    m_inChannels = frame->ch_layout.nb_channels;
    m_inMask = mask;
    m_madeFor = m_out;
    m_madeSpeed = m_speed;
    return true;
}

QByteArray AudioResampler::convert(const AVFrame* frame)
{
    if (!frame || frame->nb_samples <= 0 || !configure(frame))
        return QByteArray();
    // An upper bound that also counts samples buffered from earlier frames; the buffer is cut to
    // the real count after the conversion.
    const int maxOut = swr_get_out_samples(m_swr.get(), frame->nb_samples) + 32;
    QByteArray out;
    out.resize(maxOut * m_out.bytesPerFrame());
    uint8_t* dst[1] = {reinterpret_cast<uint8_t*>(out.data())};
    const int n = swr_convert(m_swr.get(), dst, maxOut, const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
    if (n <= 0)
        return QByteArray();
    out.resize(n * m_out.bytesPerFrame());
    return out;
}

} // namespace QtAV
