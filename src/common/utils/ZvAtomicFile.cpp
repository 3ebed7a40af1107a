#include "ZvAtomicFile.h"

#include "ZvFilePath.h"

#include <QSaveFile>

namespace ZvUtils {

bool AtomicWriteFile(const QString& path, const QByteArray& data)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The new file starts with the old one's mode; what the per-user data folder holds is its
    // owner's only.
    if (ZvFilePath::IsInCacheDir(path)
        && !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        file.cancelWriting();
        return false;
    }
    // A short write (full disk, size limit) is not always reported by commit(), so check
    // both the write and the flush of the buffer before the file takes the old one's place.
    if (file.write(data) != data.size() || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace ZvUtils
