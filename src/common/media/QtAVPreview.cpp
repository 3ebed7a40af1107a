/*
 * Forwards calls to one preview widget that lives as long as the wrapper; setting and clearing the
 * file first compare with the file the widget holds.
 */
#include "QtAVPreview.h"

#include "VideoPreviewWidget.h"

class QtAVPreview::Impl : public QtAV::VideoPreviewWidget
{
public:
    using QtAV::VideoPreviewWidget::VideoPreviewWidget;
    ~Impl() override = default;
};

QtAVPreview::QtAVPreview(QWidget* parent) : m_impl(new Impl(parent)) {}

QtAVPreview::~QtAVPreview()
{
    delete m_impl;
}

QWidget* QtAVPreview::widget() const
{
    return m_impl;
}

void QtAVPreview::setFile(const QString& path)
{
    if (m_impl->file() != path)
        m_impl->setFile(path);
}

void QtAVPreview::setTimestamp(qint64 ms)
{
    m_impl->setTimestamp(ms);
}

void QtAVPreview::preview()
{
    m_impl->preview();
}

void QtAVPreview::clear()
{
    m_impl->hide();
    // Clearing again with no file set leaves the widget's media alone.
    if (m_impl->file() != QString())
        m_impl->setFile(QString());
}

void QtAVPreview::hide()
{
    m_impl->hide();
}

void QtAVPreview::show()
{
    m_impl->show();
}

bool QtAVPreview::close()
{
    return m_impl->close();
}

bool QtAVPreview::isVisible() const
{
    return m_impl->isVisible();
}

void QtAVPreview::move(const QPoint& globalPos)
{
    // Qt reads this as a screen position only for a top-level window; a plain child is placed
    // relative to its parent.
    m_impl->move(globalPos);
}

void QtAVPreview::resize(int width, int height)
{
    m_impl->resize(width, height);
}

void QtAVPreview::setWindowFlags(Qt::WindowFlags flags)
{
    // Qt hides a widget when its flags change, so a visible preview needs show() afterwards.
    m_impl->setWindowFlags(flags);
}
