/*
 * Exports the tools library's symbols while ZVTOOL_LIBRARY is defined and imports them otherwise.
 */
#pragma once

#include <QtCore/qglobal.h>

#if defined(ZVTOOL_LIBRARY)
#  define ZVTOOL_EXPORT Q_DECL_EXPORT
#else
#  define ZVTOOL_EXPORT Q_DECL_IMPORT
#endif
