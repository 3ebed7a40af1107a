/*
 * Describes a sample format and converts between bytes and microseconds, and between its own
 * sample formats and FFmpeg's. An unknown sample format has 0 bytes per sample, which makes the
 * conversions of size return 0 instead of dividing by zero. Sizes are rounded down to whole
 * frames.
 */
#include "AudioFormat.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/common.h>
#include <libavutil/samplefmt.h>
}

namespace QtAV {

bool AudioFormat::isValid() const
{
    return m_sampleRate > 0 && m_channels > 0 && m_sampleFormat != SampleFormat_Unknown
        && m_layout != ChannelLayout_Unsupported;
}

// A value outside the enum, as from a cast integer, is stored as Unsupported, and isValid() then
// returns false.
void AudioFormat::setChannelLayout(ChannelLayout layout)
{
    if (layout < ChannelLayout_Left || layout > ChannelLayout_Unsupported)
        layout = ChannelLayout_Unsupported;
    m_layout = layout;
}

quint64 AudioFormat::speakers() const
{
    // The mask counts only if it names as many speakers as there are channels: 0x3F serves six
    // channels, but with two it is passed over for the default stereo mask.
    if (m_channelMask && av_popcount64(m_channelMask) == m_channels)
        return m_channelMask;
    AVChannelLayout layout = {};
    av_channel_layout_default(&layout, m_channels);
    const quint64 mask = layout.order == AV_CHANNEL_ORDER_NATIVE ? layout.u.mask : 0;
    av_channel_layout_uninit(&layout);
    return mask;
}

int AudioFormat::bytesPerSample() const
{
    switch (m_sampleFormat) {
    case SampleFormat_Unsigned8:
        return 1;
    case SampleFormat_Signed16:
        return 2;
    case SampleFormat_Signed32:
    case SampleFormat_Float:
        return 4;
    default:
        return 0;
    }
}

qint64 AudioFormat::bytesForDuration(qint64 us) const
{
    if (!isValid() || us <= 0)
        return 0;
    // Rounded to frames before multiplying, so a frame is never split: 10000 us at 44100 Hz in
    // 16-bit stereo is 441 frames, 1764 bytes.
    const qint64 frames = us * m_sampleRate / 1000000;
    return frames * bytesPerFrame();
}

qint64 AudioFormat::durationForBytes(qint64 bytes) const
{
    const int bpf = bytesPerFrame();
    if (bpf <= 0 || m_sampleRate <= 0 || bytes <= 0)
        return 0;
    return (bytes / bpf) * 1000000 / m_sampleRate;
}

int AudioFormat::avSampleFormat() const
{
    switch (m_sampleFormat) {
    case SampleFormat_Unsigned8:
        return AV_SAMPLE_FMT_U8;
    case SampleFormat_Signed16:
        return AV_SAMPLE_FMT_S16;
    case SampleFormat_Signed32:
        return AV_SAMPLE_FMT_S32;
    case SampleFormat_Float:
        return AV_SAMPLE_FMT_FLT;
    default:
        return AV_SAMPLE_FMT_NONE;
    }
}

AudioFormat::SampleFormat AudioFormat::fromAVSampleFormat(int avFormat)
{
    // Planar formats count as their packed kind, so AV_SAMPLE_FMT_FLTP gives Float; the caller has
    // to interleave the samples. Formats without a counterpart, such as doubles, give Unknown.
    switch (av_get_packed_sample_fmt(AVSampleFormat(avFormat))) {
    case AV_SAMPLE_FMT_U8:
        return SampleFormat_Unsigned8;
    case AV_SAMPLE_FMT_S16:
        return SampleFormat_Signed16;
    case AV_SAMPLE_FMT_S32:
        return SampleFormat_Signed32;
    case AV_SAMPLE_FMT_FLT:
        return SampleFormat_Float;
    default:
        return SampleFormat_Unknown;
    }
}

QString AudioFormat::layoutName(ChannelLayout layout)
{
    switch (layout) {
    case ChannelLayout_Left:
        return QStringLiteral("left");
    case ChannelLayout_Right:
        return QStringLiteral("right");
    case ChannelLayout_Center:
        return QStringLiteral("center");
    case ChannelLayout_Stereo:
        return QStringLiteral("stereo");
    case ChannelLayout_Source:
        return QStringLiteral("source");
    default:
        return QStringLiteral("unsupported");
    }
}

bool AudioFormat::operator==(const AudioFormat& o) const
{
    // Compares the speakers in effect, not the raw masks: a mask of 0 equals the default layout's
    // mask written out.
    return m_sampleRate == o.m_sampleRate && m_channels == o.m_channels
        && m_sampleFormat == o.m_sampleFormat && m_layout == o.m_layout && speakers() == o.speakers();
}

} // namespace QtAV
