/*
 * Runs decoded pictures and sound through FFmpeg filter graphs built from an option string. For
 * video, the options are stored and marked dirty; the next picture builds the graph, goes in at
 * its source and is replaced by what the sink gives. For audio, the work is handed to an
 * AudioFilterGraph, and the tempo and lead of its latest output are kept beside it. A mutex in
 * each object guards the state shared by the decoding thread and callers that set or query
 * options.
 */
#include "LibAVFilter.h"

#include "SimpleFilterGraph.h"
#include "VideoFrame.h"

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/frame.h>
#include <libavutil/mem.h>
}

#include <cmath>

namespace QtAV {

LibAVFilterVideo::LibAVFilterVideo(QObject* parent)
    : VideoFilter(parent)
{
}

LibAVFilterVideo::~LibAVFilterVideo()
{
    // Must come before the lock: a picture in progress needs the mutex in process(), so waiting
    // for it with the mutex held would never end.
    uninstall(); // waits for a picture in progress on the decoding thread
    std::lock_guard<std::mutex> lock(m_mutex);
    release();
}

void LibAVFilterVideo::setOptions(const QString& options)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_options == options)
            return;
        m_options = options;
        m_dirty = true;
        // Gives the new options a fresh try; isValid() reports true until a picture has shown that
        // they fail.
        m_valid = true;
    }
    // Emitted with the mutex released, since a directly connected slot may call options(), which
    // locks it again.
    emit optionsChanged();
}

QString LibAVFilterVideo::options() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_options;
}

bool LibAVFilterVideo::isValid() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_valid;
}

QStringList LibAVFilterVideo::filters()
{
    QStringList names;
    void* opaque = nullptr;
    while (const AVFilter* f = av_filter_iterate(&opaque)) {
        // Judged by the first input pad alone, so sources such as "color", which have no input,
        // are left out.
        if (avfilter_filter_pad_count(f, 0) >= 1 && avfilter_pad_get_type(f->inputs, 0) == AVMEDIA_TYPE_VIDEO)
            names << QString::fromLatin1(f->name);
    }
    return names;
}

void LibAVFilterVideo::release()
{
    m_graph.reset();
    // Both contexts belong to the graph and are gone with it.
    m_in = nullptr;
    m_out = nullptr;
    m_result.reset();
}

bool LibAVFilterVideo::configure(const AVFrame* frame)
{
    release();
    m_width = frame->width;
    m_height = frame->height;
    m_format = frame->format;
    m_sarNum = frame->sample_aspect_ratio.num;
    // A zero denominator becomes 1, so an unset ratio of 0/0 reaches the graph as 0/1, meaning
    // unknown.
    m_sarDen = frame->sample_aspect_ratio.den > 0 ? frame->sample_aspect_ratio.den : 1;
    m_dirty = false;

    m_graph.reset(avfilter_graph_alloc());
    if (!m_graph)
        return false;
    m_graph->nb_threads = 1;
    const QByteArray args = QStringLiteral("video_size=%1x%2:pix_fmt=%3:time_base=1/1000000:pixel_aspect=%4/%5")
                                .arg(m_width)
                                .arg(m_height)
                                .arg(m_format)
                                .arg(qMax(0, m_sarNum))
                                .arg(m_sarDen)
                                .toLatin1();
    if (BuildSimpleFilterGraph(m_graph.get(), "buffer", args, "buffersink", m_options.toUtf8(), &m_in, &m_out) < 0)
        return false;
    m_result = MakeFrame();
    return bool(m_result);
}

void LibAVFilterVideo::process(VideoFrame& frame)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const AVFrame* in = frame.avFrame();
    if (!in || m_options.trimmed().isEmpty())
        return;
    const bool changed = !m_graph || in->width != m_width || in->height != m_height || in->format != m_format
        || in->sample_aspect_ratio.num != m_sarNum;
    // A failed build leaves no graph, so changed stays true; m_valid keeps the build from being
    // repeated for every picture until setOptions() marks it dirty.
    if (m_dirty || (changed && m_valid)) {
        m_valid = configure(in);
        if (!m_valid)
            release();
    }
    if (!m_valid || !m_graph)
        return;
    // The clone shares the pixels but has its own fields, so setting pts leaves the caller's
    // picture alone.
    FramePtr copy(av_frame_clone(in));
    if (!copy)
        return;
    // Matches the graph's time base of 1/1000000: a timestamp of 1.5 becomes 1500000.
    copy->pts = int64_t(std::llround(frame.timestamp() * 1e6));
    if (av_buffersrc_add_frame_flags(m_in, copy.get(), AV_BUFFERSRC_FLAG_KEEP_REF) < 0)
        return;
    copy.reset();
    av_frame_unref(m_result.get());
    if (av_buffersink_get_frame(m_out, m_result.get()) < 0)
        return; // the graph holds the picture back (e.g. it needs more input): show it unfiltered
    // Read before the assignment below replaces the frame, then carried over to the new one.
    const int rotation = frame.rotation();
    frame = VideoFrame(m_result.get(), frame.timestamp(), frame.duration());
    frame.setRotation(rotation);
    av_frame_unref(m_result.get());
}

// ---------------------------------------------------------------- audio

LibAVFilterAudio::LibAVFilterAudio(QObject* parent)
    : AudioFilter(parent)
{
}

LibAVFilterAudio::~LibAVFilterAudio()
{
    uninstall(); // waits for a frame in progress on the decoding thread
}

void LibAVFilterAudio::setOptions(const QString& options)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Compared trimmed, so "volume=0.5" with spaces around it counts as no change.
        if (m_graph.options() == options.trimmed())
            return;
        m_graph.setOptions(options);
    }
    emit optionsChanged();
}

QString LibAVFilterAudio::options() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_graph.options();
}

bool LibAVFilterAudio::isValid() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_graph.isValid();
}

QStringList LibAVFilterAudio::filters()
{
    QStringList names;
    void* opaque = nullptr;
    while (const AVFilter* f = av_filter_iterate(&opaque)) {
        if (avfilter_filter_pad_count(f, 0) >= 1 && avfilter_pad_get_type(f->inputs, 0) == AVMEDIA_TYPE_AUDIO)
            names << QString::fromLatin1(f->name);
    }
    return names;
}

QList<AudioFilter::FramePtr> LibAVFilterAudio::process(const AVFrame* frame)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    QList<FramePtr> frames = m_graph.process(frame);
    // Stored under the same lock as the processing, so madeTempo() and madeLead() describe the
    // frames last returned, even if setOptions() follows; tempo() asks the graph as it is now.
    m_madeTempo = m_graph.isValid() ? m_graph.tempo() : 1.0;
    m_madeLead = m_graph.lead();
    return frames;
}

double LibAVFilterAudio::madeLead() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_madeLead;
}

double LibAVFilterAudio::madeTempo() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_madeTempo;
}

double LibAVFilterAudio::tempo() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_graph.isValid() ? m_graph.tempo() : 1.0;
}

void LibAVFilterAudio::reset()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The stored tempo and lead stay until the next process().
    m_graph.reset();
}

} // namespace QtAV
