#include "SubtitleSource.h"

#include "SubtitleGuard.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <mutex>

namespace SubtitleSource {

namespace {

QString LocalPath(const QString& path)
{
    return path.startsWith(QLatin1String("file:")) ? QUrl(path).toLocalFile() : path;
}

// The last file prepared, kept while its size, time and the language stay the same.
struct Cache
{
    std::mutex mutex;
    QString key;
    Prepared prepared;
};

Cache& LastPrepared()
{
    static Cache cache;
    return cache;
}

} // namespace

Prepared Prepare(const QString& path)
{
    Prepared p;
    p.path = path;
    const QString local = LocalPath(path);
    const QFileInfo info(local);
    p.suffix = info.suffix().toLower();
    if (path.isEmpty() || !info.isFile()) {
        p.reason = QStringLiteral("not a readable file");
        return p;
    }
    const auto tooLarge = [&p] {
        p.reason = QStringLiteral("larger than %1 MB").arg(kMaxFileBytes / (1024 * 1024));
        p.refused = true;
        return p;
    };
    if (info.size() > kMaxFileBytes)
        return tooLarge();
    const QString language = InterfaceLanguage();
    const QString key = QStringLiteral("%1\n%2\n%3\n%4\n%5")
                            .arg(path, info.absoluteFilePath())
                            .arg(info.size())
                            .arg(info.lastModified().toMSecsSinceEpoch())
                            .arg(language);
    Cache& cache = LastPrepared();
    {
        std::lock_guard<std::mutex> lock(cache.mutex);
        if (cache.key == key)
            return cache.prepared;
    }

    QFile file(local);
    if (!file.open(QIODevice::ReadOnly)) {
        p.reason = QStringLiteral("cannot be read");
        return p;
    }
    const QByteArray raw = file.read(kMaxFileBytes + 1);
    if (raw.size() > kMaxFileBytes) // it grew since it was looked at
        return tooLarge();
    const QByteArray utf8 = DecodeToUtf8(raw, language, &p.encoding);
    QString reason;
    QByteArray text = SubtitleGuard::Sanitise(utf8, p.suffix, &reason);
    if (text.isEmpty() && !reason.isEmpty()) {
        p.reason = reason;
        p.refused = true;
    } else {
        p.text = text;
    }

    std::lock_guard<std::mutex> lock(cache.mutex);
    cache.key = key;
    cache.prepared = p;
    return p;
}

} // namespace SubtitleSource
