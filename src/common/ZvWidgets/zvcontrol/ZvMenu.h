#pragma once

#include "zvwidgets_global.h"

#include <QMenu>

namespace ZvWidgets {

// The menu type every menu of the player is built as, so that the theme can address them.
class ZVWIDGETS_EXPORT ZvMenu : public QMenu
{
    Q_OBJECT
public:
    explicit ZvMenu(QWidget* parent = nullptr);
};

} // namespace ZvWidgets
