#pragma once

#include "zvcore_global.h"

#include "ZvDialog.h"

// An empty dialog with its title bar only ("Message Center").
class ZVCORE_EXPORT ZvMessageCenter : public ZvWidgets::ZvDialog
{
    Q_OBJECT
public:
    explicit ZvMessageCenter(QWidget* parent = nullptr);
};
