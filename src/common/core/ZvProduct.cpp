/*
 * Adds no behaviour to QObject; a given parent owns the object.
 */
#include "ZvProduct.h"

ZvProduct::ZvProduct(QObject* parent) : QObject(parent) {}

ZvProduct::~ZvProduct() = default;
