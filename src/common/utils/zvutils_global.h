/*
 * Exports marked symbols while the library is built, imports them elsewhere.
 */
#pragma once

#include <QtCore/qglobal.h>

#if defined(ZVUTILS_LIBRARY)
#  define ZVUTILS_EXPORT Q_DECL_EXPORT
#else
#  define ZVUTILS_EXPORT Q_DECL_IMPORT
#endif
