/*
 * Marks the library's functions as exported while it is built, imported elsewhere.
 */
#pragma once

#include <QtCore/qglobal.h>

#if defined(ZVASSOC_LIBRARY)
#  define ZVASSOC_EXPORT Q_DECL_EXPORT
#else
#  define ZVASSOC_EXPORT Q_DECL_IMPORT
#endif
