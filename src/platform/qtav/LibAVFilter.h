#pragma once

#include "AudioFilterGraph.h"
#include "Filter.h"

#include <QString>
#include <QStringList>
#include <mutex>

struct AVFilterGraph;
struct AVFilterContext;
struct AVFrame;

namespace QtAV {

// A video filter running an FFmpeg filter graph (e.g. "hflip", "scale=640:-2,eq=gamma=1.2") on
// each decoded picture. Empty options pass pictures through unchanged; options the graph
// cannot use also pass pictures through until they are changed.
class LibAVFilterVideo : public VideoFilter
{
    Q_OBJECT
public:
    explicit LibAVFilterVideo(QObject* parent = nullptr);
    ~LibAVFilterVideo() override;

    void setOptions(const QString& options);
    QString options() const;
    // Whether the last graph built from the options works (true for empty options).
    bool isValid() const;
    // Names of FFmpeg's video filters.
    static QStringList filters();

    void process(VideoFrame& frame) override;

Q_SIGNALS:
    void optionsChanged();

private:
    bool configure(const AVFrame* frame);
    void release();

    mutable std::mutex m_mutex;
    QString m_options;
    bool m_dirty = true;
    bool m_valid = true;
    FilterGraphPtr m_graph;
    AVFilterContext* m_in = nullptr;
    AVFilterContext* m_out = nullptr;
    int m_width = 0;
    int m_height = 0;
    int m_format = -1;
    int m_sarNum = 0;
    int m_sarDen = 1;
    FramePtr m_result;
};

// An audio filter running an FFmpeg filter graph (abuffer -> the options -> abuffersink) on the
// decoded sound, e.g. "atempo=tempo=2.0" or "volume=0.5". Empty options pass the sound
// through; new options during play rebuild the graph from the next frame on. The media time
// of the output follows the tempo of the graph's atempo stages.
class LibAVFilterAudio : public AudioFilter
{
    Q_OBJECT
public:
    explicit LibAVFilterAudio(QObject* parent = nullptr);
    ~LibAVFilterAudio() override;

    void setOptions(const QString& options);
    QString options() const;
    bool isValid() const;
    // Names of FFmpeg's audio filters.
    static QStringList filters();

    QList<FramePtr> process(const AVFrame* frame) override;
    double tempo() const override;
    double madeTempo() const override;
    double madeLead() const override;
    void reset() override;

Q_SIGNALS:
    void optionsChanged();

private:
    mutable std::mutex m_mutex;
    AudioFilterGraph m_graph;
    double m_madeTempo = 1.0;
    double m_madeLead = 0.0;
};

} // namespace QtAV
