#pragma once

#include "FFmpegHandles.h"

#include <QList>
#include <QString>
#include <memory>

struct AVFilterContext;
struct AVFilterGraph;
struct AVFrame;

namespace QtAV {

// Runs decoded audio through an FFmpeg filter graph: abuffer -> the options graph ->
// abuffersink. The graph is made on the first frame and made again when the input changes
// (rate, format, channels) or the options change; empty options pass frames through. Options
// the graph cannot use also pass frames through until they change. Not thread-safe: the
// decoding thread runs it, setOptions() only marks the graph for rebuilding (see
// LibAVFilterAudio for the thread-safe filter object).
class AudioFilterGraph
{
public:
    using FramePtr = std::shared_ptr<AVFrame>;

    AudioFilterGraph();
    ~AudioFilterGraph();
    AudioFilterGraph(const AudioFilterGraph&) = delete;
    AudioFilterGraph& operator=(const AudioFilterGraph&) = delete;

    void setOptions(const QString& options);
    QString options() const { return m_options; }
    // Whether the last graph made from the options works (true for empty options).
    bool isValid() const { return m_valid; }
    // Media seconds one second of output covers: the product of the atempo stages of the
    // options (1.0 without any).
    double tempo() const { return m_tempo; }
    static double tempoOf(const QString& options);
    // Media seconds by which the output of the graph in use carries the sound before its time
    // (0 without atempo stages or a graph). An atempo stage overlaps pieces of the sound a
    // window long (the power of two at or above a 24th of a second of samples) placed from
    // their start, so each part of the sound starts sounding up to a window early and is heard
    // on average half a window early, in the media time of the stage's input.
    double lead() const;
    static double leadOf(const QString& options, int sampleRate);

    // Filters one frame; returns the frames that came out (none, one or several). The input
    // frame is not changed. Output frames carry no meaningful time stamps: a frame's media
    // time is tracked by the caller through tempo().
    QList<FramePtr> process(const AVFrame* frame);
    // Drops what the graph holds (after a seek).
    void reset();

private:
    bool configure(const AVFrame* frame);
    void release();

    QString m_options;
    bool m_dirty = true;
    bool m_valid = true;
    double m_tempo = 1.0;
    FilterGraphPtr m_graph;
    AVFilterContext* m_in = nullptr;
    AVFilterContext* m_out = nullptr;
    int m_rate = 0;
    int m_format = -1;
    int m_channels = 0;
    quint64 m_mask = 0;
    qint64 m_samplesIn = 0;
};

} // namespace QtAV
