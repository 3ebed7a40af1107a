#pragma once

#include <QString>

// Roots of the compiled-in resource trees.
namespace ZvResourcePaths {

inline QString ConfRoot() { return QStringLiteral(":/res/conf"); }
inline QString ConfCommon() { return QStringLiteral(":/res/conf/common"); }
inline QString QmFolder() { return QStringLiteral(":/res/conf/common/qm"); }
inline QString InfoRoot() { return QStringLiteral(":/res/Info"); }
inline QString SkinRoot() { return QStringLiteral(":/res/skin"); }
// The deployment settings, generated at build time (see CMakeLists.txt).
inline QString DeploySettings() { return QStringLiteral(":/zvcore/deploy.json"); }

} // namespace ZvResourcePaths
