#pragma once

#include "zvutils_global.h"

#include <QString>
#include <QUrl>

namespace ZvUtils {

// "%1 %2": the rate with one decimal (field width 3) in bytes/sec, kB/s or MB/s.
ZVUTILS_EXPORT QString DownloadSpeedText(double bytesPerSecond);

// The path a downloader saves url to in folder (the current folder when empty): the last
// segment of the URL's decoded path, or "download" when that is empty, "." or "..".
ZVUTILS_EXPORT QString DownloadSaveFileName(const QUrl& url, const QString& folder);

// The URL as safe to print: no user information, query or fragment.
ZVUTILS_EXPORT QString DownloadPrintableUrl(const QUrl& url);

} // namespace ZvUtils
