#pragma once

#include "AudioFormat.h"
#include "FFmpegHandles.h"

#include <QByteArray>
#include <QVector>

struct AVFrame;
struct SwrContext;

namespace QtAV {

// Converts decoded audio (any sample format, rate and channel layout) into the interleaved
// samples of an output format with libswresample, mixing the channels as the output format's
// channel layout says (see AudioFormat). Not thread-safe: one thread uses it.
class AudioResampler
{
public:
    AudioResampler();
    ~AudioResampler();
    AudioResampler(const AudioResampler&) = delete;
    AudioResampler& operator=(const AudioResampler&) = delete;

    void setOutputFormat(const AudioFormat& format);
    AudioFormat outputFormat() const { return m_out; }
    // Plays the input faster (above 1) or slower by resampling: rate and pitch change with it.
    void setSpeed(double speed);
    double speed() const { return m_speed; }

    // The converted samples of one frame; empty when nothing came out or the conversion
    // failed. Samples kept back by the resampler come out with later frames.
    QByteArray convert(const AVFrame* frame);
    // Drops what the resampler holds (after a seek).
    void reset();

    // Mixing coefficients (rows: output channels, columns: input channels) used for a layout,
    // for input of the given channel count whose first two channels are left and right (a
    // single channel is both). Empty for the layouts libswresample mixes itself.
    static QVector<double> mixMatrix(AudioFormat::ChannelLayout layout, int inChannels, int outChannels);

private:
    bool configure(const AVFrame* frame);

    AudioFormat m_out;
    double m_speed = 1.0;
    SwrContextPtr m_swr;
    // what m_swr was made for
    int m_inRate = 0;
    int m_inFormat = -1;
    int m_inChannels = 0;
    quint64 m_inMask = 0;
    AudioFormat m_madeFor;
    double m_madeSpeed = 1.0;
};

} // namespace QtAV
