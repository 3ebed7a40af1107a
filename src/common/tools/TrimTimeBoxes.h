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

// A read-only time box of the tools' settings.
inline ZvWidgets::ZvTimeBox* MakeTimeBox(QWidget* parent)
{
    auto* box = new ZvWidgets::ZvTimeBox(parent);
    box->setObjectName(QStringLiteral("line_edit"));
    box->setFixedSize(132, 28);
    box->setReadOnly(true);
    box->setAttribute(Qt::WA_MacShowFocusRect, false);
    return box;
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
