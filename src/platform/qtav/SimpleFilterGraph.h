#pragma once

// Internal to the framework.

class QByteArray;
struct AVFilterContext;
struct AVFilterGraph;

namespace QtAV {

// Fills graph with one source, the filters description and one sink: source ("buffer" or
// "abuffer", made with sourceArgs) -> description -> sink ("buffersink" or "abuffersink"), and
// configures it. *in and *out get the source and the sink. 0 or a negative AVERROR; on failure
// the graph is left to the caller to free.
int BuildSimpleFilterGraph(AVFilterGraph* graph, const char* source, const QByteArray& sourceArgs, const char* sink,
                           const QByteArray& description, AVFilterContext** in, AVFilterContext** out);

} // namespace QtAV
