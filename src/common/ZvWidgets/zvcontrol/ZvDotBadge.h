#pragma once

#include <QMargins>
#include <QSize>

class QLabel;
class QWidget;

namespace ZvWidgets {
namespace Internal {

// Puts a grid layout with the given margins on owner and a visible badge "label_dot" of the
// given size in its top-right cell.
QLabel* AddDotBadge(QWidget* owner, const QMargins& margins, const QSize& size);

} // namespace Internal
} // namespace ZvWidgets
