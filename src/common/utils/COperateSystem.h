#pragma once

#include "zvutils_global.h"

#include <string>

namespace ZvUtils {

// Queries to the operating system behind some ZvSystem statics.
class ZVUTILS_EXPORT COperateSystem
{
public:
    COperateSystem() = delete;

    // The machine's id from /etc/machine-id (or the D-Bus copy); empty when unreadable.
    static std::string GetSystemUDID();
    // The application's identifier, a build constant; never empty.
    static std::string GetBundleIdentifier();
    // True when the desktop's colour-scheme setting prefers dark; false when unknown.
    static bool IsDarkTheme();
    static void SleepComputer();
    static void ShutdownComputer();
};

} // namespace ZvUtils
