#pragma once

#include "zvcore_global.h"

#include <QObject>

// A plain object of the application core; it carries nothing.
class ZVCORE_EXPORT ZvProduct : public QObject
{
    Q_OBJECT
public:
    explicit ZvProduct(QObject* parent = nullptr);
    ~ZvProduct() override;
};
