#pragma once

#include "zvassoc_global.h"

#include <QString>
#include <QStringList>

// Default-application associations on the freedesktop MIME applications lists.
//
// A handler is named by its bundle identifier; its desktop id is that identifier followed by
// ".desktop". Content types are MIME types, and only the media types of SupportedContentTypes()
// are accepted; a bundle identifier must match [A-Za-z0-9._-]+. Everything runs synchronously
// on the caller's thread and keeps no state between calls.
namespace ZvAssoc {

// True when the default handler of contentType, looked up in XDG order, is bundleId's desktop
// entry (compared exactly, letter case included).
ZVASSOC_EXPORT bool IsDefaultLauncher(const QString& bundleId, const QString& contentType);

// Puts bundleId's desktop id first in the user's [Default Applications] line of contentType and
// writes the user's mimeapps.list atomically, keeping every other byte. True only when the
// lookup then returns bundleId's desktop id.
ZVASSOC_EXPORT bool SetDefaultLauncher(const QString& bundleId, const QString& contentType);

// True when bundleId's desktop entry is installed where the desktop looks for programs (an
// applications/ folder of the XDG data folders). Without it no type can be given to bundleId.
ZVASSOC_EXPORT bool IsHandlerInstalled(const QString& bundleId);

// Changes nothing: the lists keep what the user or other programs chose. True for an accepted
// bundle identifier and content type, false for a refused one.
ZVASSOC_EXPORT bool ResetDefaultLauncher(const QString& bundleId, const QString& contentType);

// The compiled allow-list of media MIME types, sorted.
ZVASSOC_EXPORT QStringList SupportedContentTypes();
ZVASSOC_EXPORT bool IsSupportedContentType(const QString& contentType);
ZVASSOC_EXPORT bool IsValidBundleId(const QString& bundleId);

} // namespace ZvAssoc
