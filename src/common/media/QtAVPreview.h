#pragma once

#include "zvmedia_global.h"

#include <QPoint>
#include <QString>
#include <Qt>

class QWidget;

// The position slider's hover preview: a small window showing the picture of a video at a
// given time. A plain wrapper (no QObject) around the framework's preview widget, which
// decodes on a thread of its own whatever engine plays the file. Use on the GUI thread only.
class ZVMEDIA_EXPORT QtAVPreview
{
public:
    class Impl;

    explicit QtAVPreview(QWidget* parent);
    ~QtAVPreview();
    QtAVPreview(const QtAVPreview&) = delete;
    QtAVPreview& operator=(const QtAVPreview&) = delete;

    // The preview widget.
    QWidget* widget() const;

    // Opens path unless it is the file already set (exact comparison): hovering along the
    // slider of one file only changes the time stamp.
    void setFile(const QString& path);
    // The time of the frame to show, in milliseconds.
    void setTimestamp(qint64 ms);
    // Decodes and shows the frame at the time stamp.
    void preview();
    // Hides the preview and releases the media.
    void clear();

    void hide();
    void show();
    bool close();
    bool isVisible() const;
    // Moves the window to globalPos (its top-left corner).
    void move(const QPoint& globalPos);
    void resize(int width, int height);
    void setWindowFlags(Qt::WindowFlags flags);

private:
    Impl* m_impl;
};
