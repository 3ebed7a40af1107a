#pragma once

// Helpers shared by the layer's sources; not part of its interface.

#include <QByteArray>
#include <QString>

// A local path as a file: URI; a location with a scheme stays as it is.
QByteArray VlcLocationUri(const QString& path);
