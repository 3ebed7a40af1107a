#pragma once

#include "ZvApplication.h"
#include "ZvResourcePaths.h"

#include <QString>

// The root of the current theme's resource tree (":/res/skin/<theme>", no trailing "/"); the
// dark theme when no application object of ours is running.
inline QString AVSkinThemePath()
{
    if (ZvApplication::s_instance)
        return ZvApplication::s_instance->GetSkinThemePath();
    return ZvResourcePaths::SkinRoot() + QStringLiteral("/dark");
}
