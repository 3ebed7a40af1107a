#include "ZvFilePath.h"

#include "ZvAtomicFile.h"
#include "ZvStoreFile.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTemporaryFile>
#include <QUrl>

#include <QtGui/private/qzipreader_p.h>
#include <QtGui/private/qzipwriter_p.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ZvUtils {
namespace {

// Longest file name Linux file systems accept, in bytes.
constexpr int kMaxNameBytes = 255;
// Right-most characters of a path kept in a thumbnail name.
constexpr int kThumbChars = 200;

QString toSlashes(const std::string& text)
{
    return QString::fromUtf8(text.c_str()).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

bool anyEntryAt(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

bool isInside(const QString& root, const QString& path)
{
    return path == root || path.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'));
}

quint32 le(const QByteArray& data, int pos, int bytes)
{
    quint32 value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | quint8(data.at(pos + i));
    return value;
}

// Entry names exactly as the archive's central directory stores them (the zip reader cleans
// names up before showing them). False when the directory cannot be read.
bool storedEntryNames(const QString& zipPath, QList<QByteArray>* names)
{
    QFile file(zipPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    constexpr int kEndSize = 22;
    const qint64 size = file.size();
    if (size < kEndSize)
        return false;
    const qint64 tailSize = qMin<qint64>(size, kEndSize + 0xFFFF);
    if (!file.seek(size - tailSize))
        return false;
    const QByteArray tail = file.read(tailSize);
    int end = -1;
    for (int i = tail.size() - kEndSize; i >= 0; --i) {
        if (le(tail, i, 4) == 0x06054b50) {
            end = i;
            break;
        }
    }
    if (end < 0)
        return false;
    const quint32 count = le(tail, end + 10, 2);
    const quint32 dirSize = le(tail, end + 12, 4);
    const quint32 dirOffset = le(tail, end + 16, 4);
    if (qint64(dirOffset) + dirSize > size || !file.seek(dirOffset))
        return false;
    const QByteArray dir = file.read(dirSize);
    int pos = 0;
    for (quint32 n = 0; n < count; ++n) {
        if (pos + 46 > dir.size() || le(dir, pos, 4) != 0x02014b50)
            return false;
        const int nameSize = int(le(dir, pos + 28, 2));
        const int extraSize = int(le(dir, pos + 30, 2));
        const int commentSize = int(le(dir, pos + 32, 2));
        if (pos + 46 + nameSize > dir.size())
            return false;
        names->append(dir.mid(pos + 46, nameSize));
        pos += 46 + nameSize + extraSize + commentSize;
    }
    return true;
}

// The per-user data folder when it is the program's own; empty while the program has no name
// yet (before the application object exists), when the location is the shared data folder of
// every program, which is never made private.
QString cacheDirLocation()
{
    if (QCoreApplication::applicationName().isEmpty())
        return QString();
    const QString dir = QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    const QString shared = QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    if (dir.isEmpty() || dir == QLatin1String(".") || dir == shared || dir == QDir::cleanPath(QDir::homePath()))
        return QString();
    return dir;
}

bool makePrivateFolder(const QString& dir)
{
    if (::mkdir(QFile::encodeName(dir).constData(), 0700) == 0)
        return true;
    return errno == EEXIST && QFileInfo(dir).isDir();
}

// Makes dir with its missing parents; the folders made at or below privateRoot get mode 0700
// from the start, the ones above it the usual mode.
bool makeFolders(const QString& dir, const QString& privateRoot)
{
    const QString target = QDir::cleanPath(QDir(dir).absolutePath());
    if (privateRoot.isEmpty() || !isInside(privateRoot, target))
        return QDir().mkpath(dir);
    if (!QFileInfo(privateRoot).isDir()) {
        if (!QDir().mkpath(QFileInfo(privateRoot).absolutePath()) || !makePrivateFolder(privateRoot))
            return false;
    }
    QString at = privateRoot;
    for (const QString& part : target.mid(privateRoot.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        at += QLatin1Char('/') + part;
        if (!makePrivateFolder(at))
            return false;
    }
    return true;
}

// The mode an entry of the user's should have: group and others' rights taken away, the
// owner's kept and completed (folders rwx, files rw). -1 for an entry that is left alone: a
// link, another user's, or neither a file nor a folder.
int wantedMode(const struct stat& st)
{
    if (st.st_uid != ::geteuid())
        return -1;
    mode_t wanted = st.st_mode & 07777 & ~mode_t(077);
    if (S_ISDIR(st.st_mode))
        wanted |= S_IRWXU;
    else if (S_ISREG(st.st_mode))
        wanted |= S_IRUSR | S_IWUSR;
    else
        return -1;
    return int(wanted);
}

// Opens the entry name of the folder dirFd (AT_FDCWD: a path) without following a link, for
// reading its folder or changing its mode; -1 for a link, something that is neither file nor
// folder, or an entry that cannot be opened. One the owner may not read (mode 0000) gets
// its mode first, through a descriptor that only names it.
int openEntry(int dirFd, const char* name, struct stat* st)
{
    // Looked at before it is opened: opening a FIFO or a device is something the walk never
    // does (a device may act on being opened; a FIFO's writer would meet a reader).
    struct stat seen;
    if (::fstatat(dirFd, name, &seen, AT_SYMLINK_NOFOLLOW) != 0 || !(S_ISREG(seen.st_mode) || S_ISDIR(seen.st_mode)))
        return -1;
    constexpr int kFlags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int fd = ::openat(dirFd, name, kFlags);
    if (fd < 0 && errno == EACCES) {
        const int pathFd = ::openat(dirFd, name, O_PATH | O_NOFOLLOW | O_CLOEXEC);
        if (pathFd < 0)
            return -1;
        struct stat pst;
        const int mode = ::fstat(pathFd, &pst) == 0 ? wantedMode(pst) : -1;
        // The descriptor's own entry in /proc leads to the very file it names, never elsewhere.
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(pathFd);
        const bool changed = mode >= 0 && ::chmod(self.constData(), mode_t(mode)) == 0;
        ::close(pathFd);
        if (!changed)
            return -1;
        fd = ::openat(dirFd, name, kFlags);
    }
    if (fd < 0)
        return -1;
    if (::fstat(fd, st) != 0 || !(S_ISREG(st->st_mode) || S_ISDIR(st->st_mode))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Takes group and others' rights from the open entry when it is the user's.
bool tightenFd(int fd, const struct stat& st)
{
    const int wanted = wantedMode(st);
    if (wanted < 0)
        return false;
    return mode_t(wanted) == (st.st_mode & 07777) || ::fchmod(fd, mode_t(wanted)) == 0;
}

// Takes group and others' rights from one entry of the user's (never through a link).
bool tighten(const QByteArray& native)
{
    struct stat st;
    const int fd = openEntry(AT_FDCWD, native.constData(), &st);
    if (fd < 0)
        return false;
    const bool ok = tightenFd(fd, st);
    ::close(fd);
    return ok;
}

// Deeper folders than this are left as they are (the data folder is a few levels deep).
constexpr int kMaxTreeDepth = 32;

// Every entry below the open folder dirFd, walked by descriptor: what an entry is, is decided
// on the entry opened, so a link swapped in meanwhile is never followed.
void tightenBelow(int dirFd, int depth)
{
    if (depth > kMaxTreeDepth)
        return;
    const int listFd = ::dup(dirFd);
    if (listFd < 0)
        return;
    DIR* dir = ::fdopendir(listFd);
    if (!dir) {
        ::close(listFd);
        return;
    }
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        struct stat st;
        const int fd = openEntry(::dirfd(dir), entry->d_name, &st);
        if (fd < 0)
            continue;
        const bool ours = tightenFd(fd, st);
        if (ours && S_ISDIR(st.st_mode))
            tightenBelow(fd, depth + 1);
        ::close(fd);
    }
    ::closedir(dir);
}

// The folder and everything below it (links not followed) become owner-only; once per folder
// and process, since later files are made owner-only when written.
void tightenTreeOnce(const QString& root)
{
    static QMutex mutex;
    static QSet<QString> done;
    {
        QMutexLocker lock(&mutex);
        if (done.contains(root))
            return;
        done.insert(root);
    }
    const QByteArray native = QFile::encodeName(root);
    struct stat st;
    int fd = openEntry(AT_FDCWD, native.constData(), &st);
    if (fd >= 0) {
        if (tightenFd(fd, st) && S_ISDIR(st.st_mode))
            tightenBelow(fd, 0);
        ::close(fd);
        return;
    }
    // The data folder itself may be the user's link to a folder elsewhere: that folder's
    // content is walked, the link is left as it is.
    fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    if (::fstat(fd, &st) == 0 && st.st_uid == ::geteuid())
        tightenBelow(fd, 0);
    ::close(fd);
}

void openFolderDetached(const QString& folder)
{
    QProcess::startDetached(QStringLiteral("xdg-open"), {folder});
}

} // namespace

QString ZvFilePath::GetCacheDirPath()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QString root = cacheDirLocation();
    if (root.isEmpty()) {
        MakeDirPath(dir);
        return dir;
    }
    if (!anyEntryAt(root))
        makeFolders(root, root);
    tightenTreeOnce(root);
    return dir;
}

bool ZvFilePath::IsInCacheDir(const QString& path)
{
    const QString root = cacheDirLocation();
    if (path.isEmpty() || root.isEmpty())
        return false;
    return isInside(root, QDir::cleanPath(QDir(path).absolutePath()));
}

bool ZvFilePath::KeepPrivate(const QString& path)
{
    return !path.isEmpty() && tighten(QFile::encodeName(path));
}

QString ZvFilePath::GetAppDirPath()
{
    return toSlashes(getAppDirPath());
}

QString ZvFilePath::GetAppFilePath()
{
    return toSlashes(getAppFilePath());
}

QString ZvFilePath::GetSkinDirPath()
{
    const QString app = GetAppDirPath();
    return app.left(app.lastIndexOf(QLatin1Char('/'))) + QStringLiteral("/Resources/skin");
}

QString ZvFilePath::GetConfigDirPath()
{
    const QString app = GetAppDirPath();
    return app.left(app.lastIndexOf(QLatin1Char('/'))) + QStringLiteral("/Resources/conf");
}

bool ZvFilePath::MakeDirPath(const QString& dir)
{
    if (dir.isEmpty())
        return false;
    if (anyEntryAt(dir))
        return true;
    return makeFolders(dir, cacheDirLocation());
}

bool ZvFilePath::DeleteDirPath(const QString& dir)
{
    if (dir.isEmpty())
        return false;
    QDir folder(dir);
    if (!folder.exists())
        return false;
    return folder.removeRecursively();
}

QString ZvFilePath::ReadFileData(const QString& path)
{
    QByteArray data;
    if (!ZvStoreFile::ReadAll(path, &data)) // only a regular file, never waiting on a FIFO
        return QString();
    const int nul = data.indexOf('\0');
    if (nul >= 0)
        data.truncate(nul);
    return QString::fromUtf8(data);
}

void ZvFilePath::WriteFileData(const QString& path, const QString& text)
{
    AtomicWriteFile(path, text.toUtf8());
}

bool ZvFilePath::CopyFileHandle(const QString& from, const QString& to, bool overwrite)
{
    if (overwrite && QFile::exists(to))
        QFile::remove(to);
    return QFile::copy(from, to);
}

QString ZvFilePath::GetFileMd5(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QCryptographicHash hash(QCryptographicHash::Md5);
    if (!hash.addData(&file))
        return QString();
    return QString::fromLatin1(hash.result().toHex());
}

QString ZvFilePath::GetStringMd5(const QString& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

bool ZvFilePath::GetFileVersion(const QString&, std::string&)
{
    return true;
}

bool ZvFilePath::CheckFileNameValid(const QString& name)
{
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    for (const QChar c : name) {
        if (forbidden.contains(c))
            return false;
    }
    return true;
}

bool ZvFilePath::CheckFilePathValid(const QString& path)
{
    static const QString forbidden = QStringLiteral(":*?\"<>|");
    if (!path.contains(QLatin1Char(':')) || path.size() <= 2)
        return false;
    for (const QChar c : path.midRef(3)) {
        if (forbidden.contains(c))
            return false;
    }
    return true;
}

QString ZvFilePath::FormatFileSize(qint64 bytes)
{
    static const char* const units[] = {"B", "KB", "MB", "GB", "TB"};
    double value = double(bytes);
    int unit = 0;
    while (value >= 1024.0 && unit < 4) {
        value /= 1024.0;
        ++unit;
    }
    return QStringLiteral("%1 %2").arg(value, 0, 'f', 2).arg(QLatin1String(units[unit]));
}

QString ZvFilePath::GetFileSize(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QString();
    return FormatFileSize(info.size());
}

QString ZvFilePath::FormatTimeDuration(int seconds)
{
    const qint64 total = seconds < 0 ? 0 : seconds;
    return QStringLiteral("%1:%2:%3")
        .arg(total / 3600, 2, 10, QLatin1Char('0'))
        .arg((total % 3600) / 60, 2, 10, QLatin1Char('0'))
        .arg(total % 60, 2, 10, QLatin1Char('0'));
}

QString ZvFilePath::FormatTimeMs(qint64 ms)
{
    const qint64 seconds = ms > 0 ? (ms + 500) / 1000 : 0;
    return FormatTimeDuration(int(qMin<qint64>(seconds, INT_MAX)));
}

QString ZvFilePath::FormatFilePath(const QString& path)
{
    // A network address is named without its user, password, query or fragment; the hash
    // below still tells addresses apart that differ only there.
    QString name = RedactUrl(path);
    name.replace(QLatin1Char('/'), QLatin1Char('_'))
        .replace(QLatin1Char('\\'), QLatin1Char('_'))
        .replace(QLatin1Char('.'), QLatin1Char('_'))
        .remove(QLatin1Char(':'));
    if (name.size() >= kThumbChars)
        name = name.right(kThumbChars);

    // Different paths can read alike once separators are replaced ("a/b" and "a_b"), so a
    // short hash of the whole path keeps the names apart.
    const QString tail = QLatin1Char('_')
        + QString::fromLatin1(QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Md5)
                                  .toHex()
                                  .left(16))
        + QStringLiteral(".png");

    // Keep the right-most characters that fit the byte limit, never splitting a character.
    const int budget = kMaxNameBytes - tail.size();
    int bytes = 0;
    int start = name.size();
    while (start > 0) {
        int from = start - 1;
        if (name.at(from).isLowSurrogate() && from > 0 && name.at(from - 1).isHighSurrogate())
            --from;
        const int size = name.midRef(from, start - from).toUtf8().size();
        if (bytes + size > budget)
            break;
        bytes += size;
        start = from;
    }
    QString kept = name.mid(start);
    if (!kept.isEmpty() && kept.at(0).isLowSurrogate())
        kept.remove(0, 1);
    return kept + tail;
}

int ZvFilePath::GetRandomNum(int a, int b)
{
    if (a == b)
        return a;
    const qint64 low = qMin(a, b);
    const qint64 span = qint64(qMax(a, b)) - low + 1;
    QRandomGenerator* random = QRandomGenerator::global();
    if (span > qint64(UINT_MAX))
        return int(qint32(random->generate()));
    return int(low + qint64(random->bounded(quint32(span))));
}

void ZvFilePath::OpenFolderAndSelectFile(QString path)
{
    const QFileInfo info(path);
    const QString file = info.absoluteFilePath();
    const QString folder = info.absolutePath();

    QCoreApplication* app = QCoreApplication::instance();
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!app || !bus.isConnected()) {
        openFolderDetached(folder);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << QStringList{QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded)} << QString();
    // The answer is awaited on the application's event loop; the caller goes on at once.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 10000));
    if (watcher->thread() != app->thread())
        watcher->moveToThread(app->thread());
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [folder](QDBusPendingCallWatcher* self) {
                         if (self->isError())
                             openFolderDetached(folder);
                         self->deleteLater();
                     });
}

QString ZvFilePath::GetPublicDesktopPath()
{
    return QString();
}

void ZvFilePath::RunShellCmd(const QString&, const QString&) {}

bool ZvFilePath::CreateDesktopLink(const QString&, const QString&, const QString&, const QString&)
{
    return true;
}

bool ZvFilePath::IsFolderWritable(const QString& dir)
{
    if (dir.isEmpty())
        return false;
    QTemporaryFile probe(QDir(dir).absoluteFilePath(QStringLiteral("zv_write_test_temp_0")));
    probe.setAutoRemove(true);
    return probe.open();
}

qint64 ZvFilePath::GetLeftSpace(const QString& path)
{
    const QStorageInfo storage(path);
    if (!storage.isValid() || !storage.isReady())
        return 0;
    return storage.bytesAvailable();
}

QString ZvFilePath::GetUniqueFileName(const QString& path)
{
    if (!anyEntryAt(path))
        return path;
    const QFileInfo info(path);
    const QString folder = info.path();
    const QString base = info.completeBaseName();
    const QString suffix = info.suffix();
    for (qint64 n = 1;; ++n) {
        QString candidate = folder + QLatin1Char('/') + base + QLatin1Char('(') + QString::number(n)
            + QLatin1Char(')');
        if (!suffix.isEmpty())
            candidate += QLatin1Char('.') + suffix;
        if (!anyEntryAt(candidate))
            return candidate;
    }
}

QString ZvFilePath::CombinePath(const QString& dir, const QString& name)
{
    return QDir(dir).filePath(name);
}

bool ZvFilePath::IsTheSameFile(const QString& a, const QString& b)
{
    if (a == b)
        return true;
    const QString ca = QFileInfo(a).canonicalFilePath();
    const QString cb = QFileInfo(b).canonicalFilePath();
    return !ca.isEmpty() && !cb.isEmpty() && ca == cb;
}

bool ZvFilePath::IsUrl(const QString& text)
{
    static const QStringList schemes = {
        QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("ftp"), QStringLiteral("file"),
        QStringLiteral("ws"),   QStringLiteral("wss"),   QStringLiteral("mailto"), QStringLiteral("tel"),
        QStringLiteral("smb"),  QStringLiteral("ssh"),   QStringLiteral("sftp")};
    const QUrl url(text.trimmed(), QUrl::TolerantMode);
    if (!url.isValid() || url.scheme().isEmpty())
        return false;
    return schemes.contains(url.scheme().toLower());
}

QString ZvFilePath::RedactUrl(const QString& text)
{
    const int mark = text.indexOf(QLatin1String("://"));
    if (mark <= 0)
        return text;
    const QUrl url(text.trimmed(), QUrl::TolerantMode);
    if (url.isValid() && !url.scheme().isEmpty()) {
        if (url.isLocalFile())
            return text;
        return url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
    }
    // Not an address Qt can take apart: nothing after the scheme is shown.
    return text.left(mark) + QStringLiteral("://...");
}

bool ZvFilePath::IsLocalFile(const QString& text)
{
    if (QFileInfo::exists(text))
        return true;
    const QUrl url(text);
    return url.isValid() && url.isLocalFile();
}

QString ZvFilePath::GetLargestFreeDisk()
{
    QString best;
    qint64 most = 0;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady())
            continue;
        if (volume.bytesAvailable() > most) {
            most = volume.bytesAvailable();
            best = volume.rootPath();
        }
    }
    return best;
}

// ---- zip --------------------------------------------------------------------------------------

bool zipWriter(const QString& dirPath, const QStringList& nameFilters)
{
    QString folder = dirPath;
    if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('/');
    QDir dir(folder);
    if (dirPath.isEmpty() || !dir.exists())
        return false;

    const QString archivePath = folder + QDir(dir.absolutePath()).dirName() + QStringLiteral(".zip");
    const QString archiveAbs = QFileInfo(archivePath).absoluteFilePath();
    QZipWriter writer(archivePath, QIODevice::WriteOnly | QIODevice::Truncate);
    if (writer.status() != QZipWriter::NoError)
        return false;

    const QFileInfoList entries =
        dir.entryInfoList(nameFilters, QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo& entry : entries) {
        // The archive itself lies in the folder and must not go into itself.
        if (entry.absoluteFilePath() == archiveAbs)
            continue;
        QFile file(entry.absoluteFilePath());
        if (!file.exists() || !file.open(QIODevice::ReadOnly))
            continue;
        writer.addFile(entry.fileName(), &file);
    }
    writer.close();
    return writer.status() == QZipWriter::NoError;
}

bool zipReader(const QString& zipPath, QString destination)
{
    if (zipPath.isEmpty())
        return false;
    const QFileInfo archive(zipPath);
    if (destination.isEmpty())
        destination = archive.absolutePath() + QLatin1Char('/') + archive.completeBaseName();

    QZipReader reader(zipPath, QIODevice::ReadOnly);
    if (!reader.isReadable() || reader.status() != QZipReader::NoError)
        return false;

    const QString root = QDir::cleanPath(QDir(destination).absolutePath());
    // Check every name first: nothing is written from an archive that tries to escape.
    QList<QByteArray> stored;
    if (!storedEntryNames(zipPath, &stored))
        return false;
    for (const QByteArray& raw : stored) {
        const QString name = QString::fromUtf8(raw).replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (name.startsWith(QLatin1Char('/')) || !isInside(root, QDir::cleanPath(root + QLatin1Char('/') + name)))
            return false;
    }
    const QVector<QZipReader::FileInfo> entries = reader.fileInfoList();
    for (const QZipReader::FileInfo& entry : entries) {
        if (entry.isSymLink)
            return false;
        if (entry.filePath.isEmpty() || QDir::isAbsolutePath(entry.filePath))
            return false;
        const QString target = QDir::cleanPath(root + QLatin1Char('/') + entry.filePath);
        if (!isInside(root, target))
            return false;
    }

    if (!QDir().mkpath(root))
        return false;
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    bool ok = true;
    for (const QZipReader::FileInfo& entry : entries) {
        const QString target = QDir::cleanPath(root + QLatin1Char('/') + entry.filePath);
        const QString folder = entry.isDir ? target : QFileInfo(target).absolutePath();
        if (!QDir().mkpath(folder) || !isInside(canonicalRoot, QFileInfo(folder).canonicalFilePath())) {
            ok = false;
            continue;
        }
        if (!entry.isFile)
            continue;
        QFile out(target);
        if (QFileInfo(target).isSymLink() || !out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            ok = false;
            continue;
        }
        if (out.write(reader.fileData(entry.filePath)) < 0)
            ok = false;
        out.close();
        const QFile::Permissions perms = entry.permissions
            & (QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser | QFile::WriteUser
               | QFile::ExeUser | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        if (perms)
            out.setPermissions(perms | QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    }
    reader.close();
    return ok;
}

ZvZip::ZvZip(QObject* parent) : QObject(parent) {}

bool ZvZip::ZipDir(const QString& dir, const QStringList& nameFilters)
{
    return zipWriter(dir, nameFilters);
}

bool ZvZip::UnzipFile(const QString& zipPath, QString destination)
{
    return zipReader(zipPath, destination);
}

} // namespace ZvUtils

std::string getAppFilePath()
{
    char buffer[PATH_MAX + 1];
    const ssize_t size = ::readlink("/proc/self/exe", buffer, PATH_MAX);
    // A full buffer may hold a cut path: no answer is better than a wrong one.
    if (size <= 0 || size >= PATH_MAX)
        return std::string();
    buffer[size] = '\0';
    char resolved[PATH_MAX + 1];
    if (::realpath(buffer, resolved))
        return std::string(resolved);
    return std::string(buffer);
}

std::string getAppDirPath()
{
    const std::string path = getAppFilePath();
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

QByteArray getBigFileMd5(QString path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Md5);
    const qint64 size = file.size();
    qint64 done = 0;
    while (done < size) {
        const QByteArray block = file.read(qMin<qint64>(4096, size - done));
        if (block.isEmpty())
            break;
        hash.addData(block);
        done += block.size();
    }
    return hash.result();
}
