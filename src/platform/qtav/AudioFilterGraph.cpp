/*
 * Feeds decoded audio frames to an FFmpeg filter graph and collects what comes out. process() has
 * configure() make the graph when a frame's format differs from the last one or m_dirty is set,
 * numbers the frame in samples and drains the sink. setOptions() and reset() set m_dirty, so the
 * next frame pays for the rebuilding. When a graph cannot be made or refuses a frame, m_valid
 * turns false and frames go through as clones. tempoOf() and leadOf() work from the options text
 * alone and need no graph.
 */
#include "AudioFilterGraph.h"

#include "SimpleFilterGraph.h"

#include <QRegularExpression>
#include <QStringList>

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
#include <libavutil/samplefmt.h>
}

namespace QtAV {

namespace {

// The deleter ends FFmpeg's ownership properly: av_frame_free drops the buffer references as well
// as the frame struct, which a plain delete would not.
AudioFilterGraph::FramePtr Wrap(AVFrame* f)
{
    return AudioFilterGraph::FramePtr(f, [](AVFrame* p) { av_frame_free(&p); });
}

AudioFilterGraph::FramePtr Clone(const AVFrame* f)
{
    return Wrap(av_frame_clone(f));
}

} // namespace

AudioFilterGraph::AudioFilterGraph() = default;

AudioFilterGraph::~AudioFilterGraph()
{
    release();
}

// The two filter contexts belong to the graph and are freed with it, so their pointers must be
// cleared along with it.
void AudioFilterGraph::release()
{
    m_graph.reset();
    m_in = nullptr;
    m_out = nullptr;
}

void AudioFilterGraph::setOptions(const QString& options)
{
    const QString o = options.trimmed();
    if (o == m_options)
        return;
    m_options = o;
    // tempo() follows the new options at once, while the graph changes only with the next frame.
    m_tempo = tempoOf(o);
    m_dirty = true;
}

double AudioFilterGraph::tempoOf(const QString& options)
{
    double tempo = 1.0;
    // Matches a whole stage such as "atempo", "atempo=1.5" or "atempo=tempo=1.5". Other stages,
    // and an atempo without a number, leave the product as it is: "atempo=2,volume=0.5,atempo=1.5"
    // gives 3.0.
    static const QRegularExpression stage(QStringLiteral("^\\s*atempo(?:=(?:tempo=)?([0-9.]+))?\\s*$"));
    for (const QString& part : options.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = stage.match(part);
        if (!m.hasMatch())
            continue;
        bool ok = false;
        const double v = m.captured(1).toDouble(&ok);
        if (ok && v > 0)
            tempo *= v;
    }
    return tempo;
}

// At 48000 Hz the 24th is 2000 samples, so the window is 2048 and half of it 21.3 ms.
// "atempo=2,atempo=2" then leads by 21.3 + 2 * 21.3 = 64 ms, because the second stage's input
// already runs at double speed.
double AudioFilterGraph::leadOf(const QString& options, int sampleRate)
{
    if (sampleRate <= 0)
        return 0;
    int window = 1;
    while (window < sampleRate / 24)
        window *= 2;
    const double halfWindow = double(window / 2) / sampleRate;
    double lead = 0;
    double before = 1.0; // media seconds per second of a stage's input
    for (const QString& part : options.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const double stage = tempoOf(part);
        if (!part.trimmed().startsWith(QLatin1String("atempo")))
            continue;
        // Added before the factor grows: a stage's own tempo does not count for its input, only
        // for the stages after it.
        lead += halfWindow * before;
        before *= stage;
    }
    return lead;
}

double AudioFilterGraph::lead() const
{
    return m_graph && m_valid ? leadOf(m_options, m_rate) : 0.0;
}

void AudioFilterGraph::reset()
{
    release();
    // Without this mark configure() would see an unchanged format and no graph, and pass the
    // frames through unfiltered.
    m_dirty = true;
}

// Returns whether a graph is ready for the frame; false means pass it through. With nothing
// changed it repeats the last outcome, so options that failed are not tried again on each frame.
bool AudioFilterGraph::configure(const AVFrame* frame)
{
    // The mask is read only for the native order; layouts of other orders are told apart by their
    // channel count alone.
    const quint64 mask = frame->ch_layout.order == AV_CHANNEL_ORDER_NATIVE ? frame->ch_layout.u.mask : 0;
    if (!m_dirty && m_rate == frame->sample_rate && m_format == frame->format
        && m_channels == frame->ch_layout.nb_channels && m_mask == mask)
        return bool(m_graph);
    release();
    m_dirty = false;
    m_rate = frame->sample_rate;
    m_format = frame->format;
    m_channels = frame->ch_layout.nb_channels;
    m_mask = mask;
    m_valid = true;
    m_samplesIn = 0;
    if (m_options.isEmpty())
        return false;

    m_graph.reset(avfilter_graph_alloc());
    if (!m_graph) {
        m_valid = false;
        return false;
    }
    AVChannelLayout layout = {}; // av_channel_layout_copy frees what the target held first
    // A layout of unspecified order names no speakers, so the default one for the channel count is
    // described to abuffer instead.
    if (frame->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_default(&layout, frame->ch_layout.nb_channels);
    else
        av_channel_layout_copy(&layout, &frame->ch_layout);
    char layoutText[128] = {0};
    av_channel_layout_describe(&layout, layoutText, sizeof(layoutText));
    av_channel_layout_uninit(&layout);
    const QString args = QStringLiteral("time_base=1/%1:sample_rate=%1:sample_fmt=%2:channel_layout=%3")
                             .arg(frame->sample_rate)
                             .arg(QString::fromLatin1(av_get_sample_fmt_name(AVSampleFormat(frame->format))))
                             .arg(QString::fromLatin1(layoutText));
    const bool ok =
        BuildSimpleFilterGraph(m_graph.get(), "abuffer", args.toUtf8(), "abuffersink", m_options.toUtf8(), &m_in, &m_out) >= 0;
    if (!ok) {
        release();
        m_valid = false;
    }
    return ok;
}

QList<AudioFilterGraph::FramePtr> AudioFilterGraph::process(const AVFrame* frame)
{
    QList<FramePtr> out;
    if (!frame)
        return out;
    if (!configure(frame)) {
        out << Clone(frame);
        return out;
    }
    // A clone, since the time stamp is set on it and the caller's frame must stay as it is.
    QtAV::FramePtr in(av_frame_clone(frame));
    if (in) {
        // time stamps in samples, the graph's time base, counted from its making
        in->pts = m_samplesIn;
        m_samplesIn += in->nb_samples;
    }
    if (!in || av_buffersrc_add_frame_flags(m_in, in.get(), AV_BUFFERSRC_FLAG_KEEP_REF) < 0) {
        release();
        // m_dirty stays false here, so later frames pass through until the options or the input
        // format change, or reset() is called.
        m_valid = false;
        out << Clone(frame);
        return out;
    }
    in.reset();
    for (;;) {
        QtAV::FramePtr f = MakeFrame();
        // Ends both when the sink needs more input and on an error. The list may be empty while
        // the filters still gather samples.
        if (!f || av_buffersink_get_frame(m_out, f.get()) < 0)
            break;
        out << Wrap(f.release());
    }
    return out;
}

} // namespace QtAV
