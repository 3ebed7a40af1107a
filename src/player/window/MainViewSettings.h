#pragma once

#include "SettingManager.h"

#include <QCoreApplication>
#include <QString>

// What the main window's files read alike: General settings and the player's texts.
namespace MainViewSettings {

inline bool GeneralBool(const char* key)
{
    return SettingManager::getInstance()->GetGeneralValue(QLatin1String(key)).toBool();
}

inline QString MainText(const char* text)
{
    return QCoreApplication::translate("MainTranslate", text);
}

} // namespace MainViewSettings
