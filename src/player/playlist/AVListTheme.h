#pragma once

#include "ZvApplication.h"
#include "ZvResourcePaths.h"

#include <QCoreApplication>
#include <QString>

// The root of the current theme's resource tree (":/res/skin/<theme>", no trailing "/"); the
// dark theme when no application object of ours is running.
inline QString AVSkinThemePath()
{
    if (ZvApplication::s_instance)
        return ZvApplication::s_instance->GetSkinThemePath();
    return ZvResourcePaths::SkinRoot() + QStringLiteral("/dark");
}

// The translated name of a play order (`AVListManager::OrderType`, 0 to 4), as both the
// panel's order menu and the view's order submenu show it.
inline QString AVOrderText(int order)
{
    static const char* const texts[] = {QT_TRANSLATE_NOOP("MainTranslate", "Play One"),
                                        QT_TRANSLATE_NOOP("MainTranslate", "Loop One"),
                                        QT_TRANSLATE_NOOP("MainTranslate", "Play List"),
                                        QT_TRANSLATE_NOOP("MainTranslate", "Loop All"),
                                        QT_TRANSLATE_NOOP("MainTranslate", "Random")};
    if (order < 0 || order >= int(sizeof(texts) / sizeof(texts[0])))
        return QString();
    return QCoreApplication::translate("MainTranslate", texts[order]);
}
