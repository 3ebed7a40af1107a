/*
 * Marks symbols as exported while the library itself is built, otherwise imported.
 */
#pragma once

#include <QtCore/qglobal.h>

#if defined(ZVCORE_LIBRARY)
#  define ZVCORE_EXPORT Q_DECL_EXPORT
#else
#  define ZVCORE_EXPORT Q_DECL_IMPORT
#endif
