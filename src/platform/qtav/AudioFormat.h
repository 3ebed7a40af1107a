#pragma once

#include <QMetaType>
#include <QString>
#include <QtGlobal>

namespace QtAV {

// The format of the samples an audio output plays: rate, channel count, sample format and the
// channel layout the decoded sound is mixed into before it is played.
//
// The channel layout says which of the source's channels reach the speakers:
//   Left    - the source's left channel on every speaker
//   Right   - the source's right channel on every speaker
//   Center  - the source mixed down to one channel (mono) on every speaker
//   Stereo  - the source mixed to two channels
//   Source  - the source's channels as they are (mixed to the output's channel count)
// A mono source has its one channel as left and right.
//
// The channel mask says which speaker each channel of the samples is for, in FFmpeg's terms
// (AV_CH_*, in the order of the bits); 0 is FFmpeg's default layout for the channel count.
class AudioFormat
{
public:
    enum ChannelLayout {
        ChannelLayout_Left = 0,
        ChannelLayout_Right = 1,
        ChannelLayout_Center = 2,
        ChannelLayout_Stereo = 3,
        ChannelLayout_Source = 4,
        ChannelLayout_Unsupported = 5,
    };

    enum SampleFormat {
        SampleFormat_Unknown = 0,
        SampleFormat_Unsigned8,
        SampleFormat_Signed16,
        SampleFormat_Signed32,
        SampleFormat_Float,
    };

    AudioFormat() = default;

    bool isValid() const;

    int sampleRate() const { return m_sampleRate; }
    void setSampleRate(int rate) { m_sampleRate = rate; }
    int channels() const { return m_channels; }
    void setChannels(int channels) { m_channels = channels; }
    SampleFormat sampleFormat() const { return m_sampleFormat; }
    void setSampleFormat(SampleFormat format) { m_sampleFormat = format; }
    ChannelLayout channelLayout() const { return m_layout; }
    void setChannelLayout(ChannelLayout layout);
    quint64 channelMask() const { return m_channelMask; }
    void setChannelMask(quint64 mask) { m_channelMask = mask; }
    // The mask of the channels' speakers: channelMask(), or the default layout's for the count.
    quint64 speakers() const;

    int bytesPerSample() const;
    int bytesPerFrame() const { return bytesPerSample() * m_channels; }
    // Bytes of the given duration (microseconds), whole frames; and the other way round.
    qint64 bytesForDuration(qint64 us) const;
    qint64 durationForBytes(qint64 bytes) const;

    // FFmpeg's AVSampleFormat (packed) for the sample format; -1 (AV_SAMPLE_FMT_NONE) when
    // unknown.
    int avSampleFormat() const;
    static SampleFormat fromAVSampleFormat(int avFormat);

    static QString layoutName(ChannelLayout layout);

    bool operator==(const AudioFormat& o) const;
    bool operator!=(const AudioFormat& o) const { return !(*this == o); }

private:
    int m_sampleRate = 0;
    int m_channels = 0;
    SampleFormat m_sampleFormat = SampleFormat_Unknown;
    ChannelLayout m_layout = ChannelLayout_Source;
    quint64 m_channelMask = 0;
};

} // namespace QtAV

Q_DECLARE_METATYPE(QtAV::AudioFormat)
