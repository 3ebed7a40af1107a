#pragma once

#include "zvmedia_global.h"

#include <QString>
#include <QStringList>

// The fixed catalogue of file suffixes treated as media. Each family is available as bare
// suffixes ("avi") or as file-dialog patterns ("*.avi"); lists are returned by value.
namespace ZvAV {

ZVMEDIA_EXPORT QStringList GetSupportWindowsVideo(bool asPattern);
ZVMEDIA_EXPORT QStringList GetSupportRealVideo(bool asPattern);
ZVMEDIA_EXPORT QStringList GetSupportFlashVideo(bool asPattern);
ZVMEDIA_EXPORT QStringList GetSupportAppleVideo(bool asPattern);
ZVMEDIA_EXPORT QStringList GetSupportMpegVideo(bool asPattern);
ZVMEDIA_EXPORT QStringList GetSupportMpeg4Video(bool asPattern);
ZVMEDIA_EXPORT QStringList GetSupport3gppVideo(bool asPattern);
ZVMEDIA_EXPORT QStringList GetSupportDvdVideo(bool asPattern);
ZVMEDIA_EXPORT QStringList GetSupportOtherVideo(bool asPattern);
ZVMEDIA_EXPORT QStringList GetSupportAudio(bool asPattern);

// The nine video families in catalogue order.
ZVMEDIA_EXPORT QStringList GetAllVideoSuffix(bool asPattern);
ZVMEDIA_EXPORT QStringList GetAllAudioSuffix(bool asPattern);
// All video suffixes followed by all audio suffixes.
ZVMEDIA_EXPORT QStringList GetAllMediaSuffix(bool asPattern);

// True unless the suffix is one of the audio family (case-insensitive); unknown and empty
// suffixes count as video.
ZVMEDIA_EXPORT bool IsVideoSuffix(const QString& suffix);
// True when any family holds the suffix (case-insensitive).
ZVMEDIA_EXPORT bool IsSuffixSupport(const QString& suffix);

} // namespace ZvAV
