/*
 * Lists an event's possible keys through Qt's private QKeyMapper; a null event gives none.
 */
#include "ZvKeyCandidates.h"

#include <QKeyEvent>
#include <QtGui/private/qkeymapper_p.h>

namespace ZvWidgets {
namespace Internal {

QList<int> PossibleKeys(QKeyEvent* event)
{
    if (!event)
        return {};
    return QKeyMapper::possibleKeys(event);
}

} // namespace Internal
} // namespace ZvWidgets
