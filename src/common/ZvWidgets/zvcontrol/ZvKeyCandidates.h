#pragma once

#include <QList>

class QKeyEvent;

namespace ZvWidgets {
namespace Internal {

// The key codes (key plus modifier bits) the keyboard layout can produce for the event, as
// the platform's key mapper lists them; empty when the platform offers none.
QList<int> PossibleKeys(QKeyEvent* event);

} // namespace Internal
} // namespace ZvWidgets
