/*
 * Marks the widget library's classes as exported while ZVWIDGETS_LIBRARY is defined, and as
 * imported otherwise.
 */
#pragma once

#include <QtCore/qglobal.h>

#if defined(ZVWIDGETS_LIBRARY)
#  define ZVWIDGETS_EXPORT Q_DECL_EXPORT
#else
#  define ZVWIDGETS_EXPORT Q_DECL_IMPORT
#endif
