/*
 * Builds a filter graph with one source and one sink: both ends are created first, then the
 * description is parsed and linked between them, and the whole is configured last. On an error the
 * filters made so far stay in the caller's graph.
 */
#include "SimpleFilterGraph.h"

#include <QByteArray>

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavutil/mem.h>
}

namespace QtAV {

int BuildSimpleFilterGraph(AVFilterGraph* graph, const char* source, const QByteArray& sourceArgs, const char* sink,
                           const QByteArray& description, AVFilterContext** in, AVFilterContext** out)
{
    int r = avfilter_graph_create_filter(in, avfilter_get_by_name(source), "in", sourceArgs.constData(), nullptr, graph);
    if (r < 0)
        return r;
    r = avfilter_graph_create_filter(out, avfilter_get_by_name(sink), "out", nullptr, nullptr, graph);
    if (r < 0)
        return r;
    AVFilterInOut* outputs = avfilter_inout_alloc();
    AVFilterInOut* inputs = avfilter_inout_alloc();
    if (!outputs || !inputs) {
        avfilter_inout_free(&inputs);
        avfilter_inout_free(&outputs);
        return AVERROR(ENOMEM);
    }
    // Named from the description's side: the source's output feeds its open input "in". The names
    // must be heap copies, as avfilter_inout_free frees them.
    outputs->name = av_strdup("in");
    outputs->filter_ctx = *in;
    outputs->pad_idx = 0;
    outputs->next = nullptr;
    inputs->name = av_strdup("out");
    inputs->filter_ctx = *out;
    inputs->pad_idx = 0;
    inputs->next = nullptr;
    r = avfilter_graph_parse_ptr(graph, description.constData(), &inputs, &outputs, nullptr);
    // Parsing updates both pointers and may leave unlinked entries, so both lists are freed before
    // the result is checked.
    avfilter_inout_free(&inputs);
    avfilter_inout_free(&outputs);
    if (r < 0)
        return r;
    return avfilter_graph_config(graph, nullptr);
}

} // namespace QtAV
