/*
 * Exports the marked functions while ZVMEDIA_LIBRARY is defined, and imports them otherwise.
 */
#pragma once

#include <QtCore/qglobal.h>

#if defined(ZVMEDIA_LIBRARY)
#  define ZVMEDIA_EXPORT Q_DECL_EXPORT
#else
#  define ZVMEDIA_EXPORT Q_DECL_IMPORT
#endif
