#pragma once

#include <QList>
#include <QObject>
#include <QRect>
#include <atomic>
#include <climits>

class QPainter;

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
