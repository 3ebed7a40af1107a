#pragma once

#include <QList>
#include <QObject>
#include <QRect>
#include <atomic>
#include <climits>
#include <memory>

class QPainter;
struct AVFrame;

namespace QtAV {

class AVOutput;
class AVPlayer;
class VideoFrame;

// Base of every filter: an object that can be switched on and off.
class Filter : public QObject
{
    Q_OBJECT
public:
    explicit Filter(QObject* parent = nullptr);
    ~Filter() override;

    bool isEnabled() const;
    void setEnabled(bool enabled);

    // Installs on a player (frame filter) or on an output such as a renderer (painting filter).
    bool installTo(AVPlayer* player, int index = INT_MAX);
    bool installTo(AVOutput* output, int index = INT_MAX);
    // Removes the filter from where it is installed; true when it was installed.
    bool uninstall();

Q_SIGNALS:
    void enabledChanged(bool enabled);

private:
    friend class AVOutput;
    friend class AVPlayer;
    std::atomic<bool> m_enabled{true};
    AVPlayer* m_player = nullptr;
    AVOutput* m_output = nullptr;
};

// A filter of video pictures. On a player, process() runs on the video decoding thread for each
// decoded picture before it is queued for display. On a renderer, paint() runs on the GUI thread
// after the picture was painted, with the rectangle the picture occupies.
// A subclass whose process() uses its own members calls uninstall() in its destructor, so that
// the decoding thread never reaches a half-destroyed filter.
class VideoFilter : public Filter
{
    Q_OBJECT
public:
    explicit VideoFilter(QObject* parent = nullptr);

    virtual void process(VideoFrame& frame);
    virtual void paint(QPainter& painter, const QRect& videoRect, const VideoFrame& frame);
};

// A filter of decoded sound. On a player, process() runs on the audio decoding thread for each
// decoded frame before it is converted for the audio output. Like a video filter, a subclass
// whose process() uses its own members calls uninstall() in its destructor.
class AudioFilter : public Filter
{
    Q_OBJECT
public:
    using FramePtr = std::shared_ptr<AVFrame>;

    explicit AudioFilter(QObject* parent = nullptr);

    // The frames that come out for one decoded frame (none, one or several); the default
    // passes the frame on unchanged.
    virtual QList<FramePtr> process(const AVFrame* frame);
    // Media seconds one second of the output covers (a tempo change); 1.0 by default.
    virtual double tempo() const;
    // The tempo the frames of the last process() were made with (new options may have changed
    // tempo() since); tempo() by default.
    virtual double madeTempo() const;
    // Media seconds by which the frames of the last process() carry the sound before its time
    // (a time stretch overlapping pieces of it); 0 by default.
    virtual double madeLead() const;
    // Drops what the filter holds back (after a seek).
    virtual void reset();
};

// Something frames are shown on; it can carry painting filters.
class AVOutput
{
public:
    AVOutput();
    virtual ~AVOutput();
    AVOutput(const AVOutput&) = delete;
    AVOutput& operator=(const AVOutput&) = delete;

    bool installFilter(Filter* filter, int index = INT_MAX);
    bool uninstallFilter(Filter* filter);
    const QList<Filter*>& filters() const { return m_filters; }

private:
    QList<Filter*> m_filters;
};

} // namespace QtAV
