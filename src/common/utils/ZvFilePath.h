#pragma once

#include "zvutils_global.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <string>

namespace ZvUtils {

// File-system helpers: the per-user data folder, whole-file text, sizes and durations as
// text, thumbnail and unique names, name and URL tests, free space, revealing a file.
class ZVUTILS_EXPORT ZvFilePath
{
public:
    ZvFilePath() = delete;

    // The per-user data folder (QStandardPaths::AppDataLocation), created on every call. It
    // holds the user's history (paths opened, last folders, thumbnails), so it is its owner's
    // alone: made with mode 0700, and the first call of a process for a folder also takes
    // group and others' rights from everything below it (folders 0700, files 0600), which an
    // earlier run may have left open.
    static QString GetCacheDirPath();
    // Whether path lies inside the per-user data folder (the folder itself included).
    static bool IsInCacheDir(const QString& path);
    // Takes group and others' rights from an existing file (0600) or folder (0700) of the
    // user's; symbolic links are left alone. False when nothing was there or it failed.
    static bool KeepPrivate(const QString& path);
    static QString GetAppDirPath();
    static QString GetAppFilePath();
    static QString GetSkinDirPath();
    static QString GetConfigDirPath();

    // True at once when anything exists under that name; else makes the folder with all
    // missing parents. Folders it makes inside the per-user data folder are owner-only (0700).
    static bool MakeDirPath(const QString& dir);
    static bool DeleteDirPath(const QString& dir);

    // Whole file as UTF-8 up to the first NUL byte; empty when it cannot be read or is no
    // regular file (a FIFO is never waited on).
    static QString ReadFileData(const QString& path);
    // Replaces the file with the UTF-8 text in one step (never leaves a partial file); does
    // nothing when the file cannot be written. Creates no folder. Inside the per-user data
    // folder the file is owner-only (0600).
    static void WriteFileData(const QString& path, const QString& text);
    static bool CopyFileHandle(const QString& from, const QString& to, bool overwrite);

    static QString GetFileMd5(const QString& path);
    static QString GetStringMd5(const QString& text);
    static bool GetFileVersion(const QString& path, std::string& version);

    static bool CheckFileNameValid(const QString& name);
    static bool CheckFilePathValid(const QString& path);

    static QString FormatFileSize(qint64 bytes);
    static QString GetFileSize(const QString& path);
    static QString FormatTimeDuration(int seconds);
    // A time in milliseconds as the player's time labels show it, whatever engine told it: in
    // whole seconds, to the nearest one. The engines tell the same picture up to a few tens of
    // milliseconds apart, and a length that ends on a whole second on either side of it (libVLC
    // ends an MPEG program stream of 40 s at its last picture's start, 39.993 s; the FFmpeg-based
    // engine at its end, 40.020 s): cut at the whole second they would read a second apart.
    static QString FormatTimeMs(qint64 ms);
    // File name for the thumbnail of a media file: a readable form of the path, a short hash
    // of the whole path and ".png"; at most 255 bytes.
    static QString FormatFilePath(const QString& path);
    static int GetRandomNum(int a, int b);

    // Shows the file in the desktop's file manager; returns at once.
    static void OpenFolderAndSelectFile(QString path);
    static QString GetPublicDesktopPath();
    static void RunShellCmd(const QString& cmd, const QString& args);
    static bool CreateDesktopLink(const QString& appDir, const QString& exePath,
                                  const QString& args, const QString& linkPath);

    static bool IsFolderWritable(const QString& dir);
    static qint64 GetLeftSpace(const QString& path);
    static QString GetUniqueFileName(const QString& path);
    static QString CombinePath(const QString& dir, const QString& name);
    static bool IsTheSameFile(const QString& a, const QString& b);
    static bool IsUrl(const QString& text);
    // The text to write down for a media address (logs, file names): a network address loses
    // its user name, password, query and fragment; local paths and file URLs stay as they are.
    static QString RedactUrl(const QString& text);
    static bool IsLocalFile(const QString& text);
    static QString GetLargestFreeDisk();
};

// Writes the readable files of folder (matching the name filters, sorted by name) into
// <folder>/<folder name>.zip, each under its bare name. False when the folder is missing.
ZVUTILS_EXPORT bool zipWriter(const QString& dir, const QStringList& nameFilters);
// Extracts an archive into destination (empty: a folder beside the archive named after it).
// Refuses archives holding entries that would land outside the destination.
ZVUTILS_EXPORT bool zipReader(const QString& zipPath, QString destination);

class ZVUTILS_EXPORT ZvZip : public QObject
{
    Q_OBJECT
public:
    explicit ZvZip(QObject* parent = nullptr);

    static bool ZipDir(const QString& dir, const QStringList& nameFilters);
    static bool UnzipFile(const QString& zipPath, QString destination);
};

} // namespace ZvUtils

// Path of the running executable (from /proc/self/exe, links resolved); usable before the
// application object exists. Empty when it cannot be read.
ZVUTILS_EXPORT std::string getAppFilePath();
ZVUTILS_EXPORT std::string getAppDirPath();
// Raw 16-byte MD5 digest of a file; empty when it cannot be opened.
ZVUTILS_EXPORT QByteArray getBigFileMd5(QString path);
