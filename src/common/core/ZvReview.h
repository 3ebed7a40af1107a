#pragma once

#include "zvcore_global.h"

#include "ZvDialog.h"

// An empty dialog with its title bar only ("Review").
class ZVCORE_EXPORT ZvReview : public ZvWidgets::ZvDialog
{
    Q_OBJECT
public:
    explicit ZvReview(QWidget* parent = nullptr);
};
