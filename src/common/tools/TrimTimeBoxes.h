#pragma once

#include "ZvLineEdits.h"

#include <QSignalBlocker>
#include <QTime>

// The start, end and duration boxes the trim and GIF tools show for a span of the media.
namespace ZvTool {

inline QTime Seconds(qint64 seconds)
{
    return QTime(0, 0).addSecs(int(seconds));
}

// A time box of the tools' settings: typed, stepped by its buttons, the arrow keys or the wheel.
inline ZvWidgets::ZvTimeBox* MakeTimeBox(QWidget* parent)
{
    auto* box = new ZvWidgets::ZvTimeBox(parent);
    box->setObjectName(QStringLiteral("line_edit"));
    box->setFixedSize(132, 28);
    box->setAttribute(Qt::WA_MacShowFocusRect, false);
    return box;
}

// The box that shows the span's length: read-only, without step buttons.
inline ZvWidgets::ZvTimeBox* MakeDurationBox(QWidget* parent)
{
    auto* box = MakeTimeBox(parent);
    box->setReadOnly(true);
    box->setButtonEnabled(false);
    return box;
}

// Keeps the start box from passing the end box and the end box from passing the start box:
// a change of either becomes the other's bound.
inline void LinkSpan(ZvWidgets::ZvTimeBox* startBox, ZvWidgets::ZvTimeBox* endBox)
{
    QObject::connect(startBox, &ZvWidgets::ZvTimeBox::timeChanged, endBox,
                     [endBox](const QTime& time) { endBox->setMinimumTime(time); });
    QObject::connect(endBox, &ZvWidgets::ZvTimeBox::timeChanged, startBox,
                     [startBox](const QTime& time) { startBox->setMaximumTime(time); });
}

// Shows a span (in seconds, of a media max seconds long) in the start and end boxes, each
// limited by the other, without their change signals.
inline void ShowSpan(ZvWidgets::ZvTimeBox* startBox, ZvWidgets::ZvTimeBox* endBox, qint64 start, qint64 end,
                     qint64 max)
{
    {
        const QSignalBlocker block(startBox);
        startBox->setTime(Seconds(start));
        startBox->setMinimumTime(Seconds(0));
        startBox->setMaximumTime(Seconds(end));
    }
    {
        const QSignalBlocker block(endBox);
        endBox->setTime(Seconds(end));
        endBox->setMinimumTime(Seconds(start));
        endBox->setMaximumTime(Seconds(max));
    }
}

} // namespace ZvTool
