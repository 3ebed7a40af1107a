#pragma once

// Our engine of one kind filling a shown window, as the player lays it out.

#include "BaseMedia.h"
#include "QtAVMedia.h"
#include "QtVlcMedia.h"

#include <QApplication>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

namespace Bench {

// The FFmpeg-based engine for "qtav", else the libVLC one, its picture filling the window,
// which is resized and shown; null where the engine has no picture widget.
inline std::unique_ptr<BaseMedia> ShowOurEngine(QWidget* window, const QString& kind, int width, int height)
{
    window->resize(width, height);
    std::unique_ptr<BaseMedia> engine;
    if (kind == QLatin1String("qtav"))
        engine.reset(new QtAVMedia);
    else
        engine.reset(new QtVlcMedia);
    engine->InitMedia(window, 0, false, 0);
    QWidget* widget = engine->MediaWidget();
    if (!widget)
        return nullptr;
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(widget);
    window->show();
    QApplication::processEvents();
    return engine;
}

} // namespace Bench
