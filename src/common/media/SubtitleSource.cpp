#include "SubtitleSource.h"

#include "SubtitleGuard.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QUrl>
#include <QtConcurrent>

#include <mutex>
#include <utility>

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


// The key of a file's prepared result: its path, size, time and the interface language.
QString CacheKey(const QString& path, const QFileInfo& info, const QString& language)
{
    return QStringLiteral("%1\n%2\n%3\n%4\n%5")
        .arg(path, info.absoluteFilePath())
        .arg(info.size())
        .arg(info.lastModified().toMSecsSinceEpoch())
        .arg(language);
}

bool FromCache(const QString& key, Prepared* p)
{
    Cache& cache = LastPrepared();
    std::lock_guard<std::mutex> lock(cache.mutex);
    if (cache.key != key)
        return false;
    *p = cache.prepared;
    return true;
}

// A quick look at the first bytes: control bytes that text never holds, in a share no text
// has. Text in a two- or four-byte encoding (many zero bytes) is left to the look after decoding.
bool PlainlyBinary(const QByteArray& raw)
{
    const int n = qMin(raw.size(), 64 * 1024);
    int zeros = 0;
    int controls = 0;
    for (int i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(raw.at(i));
        if (c == 0)
            ++zeros;
        else if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != 0x1B) || c == 0x7F)
            ++controls;
    }
    return zeros * 10 < n && controls > 8 && controls * 100 > n;
}

Prepared PrepareIn(const QString& path, const QString& language)
{
    Prepared p;
    p.path = path;
    const QString local = LocalPath(path);
    const QFileInfo info(local);
    p.suffix = info.suffix().toLower();
    if (path.isEmpty()) {
        p.reason = QStringLiteral("no file");
        return p;
    }
    // gone since it was picked, not a file, or not ours to read: the user is told which file
    if (!info.isFile() || !info.isReadable()) {
        p.reason = QStringLiteral("not a readable file");
        p.refused = true;
        return p;
    }
    const auto tooLarge = [&p] {
        p.reason = QStringLiteral("larger than %1 MB").arg(kMaxFileBytes / (1024 * 1024));
        p.refused = true;
        return p;
    };
    if (info.size() > kMaxFileBytes)
        return tooLarge();
    const QString key = CacheKey(path, info, language);
    if (FromCache(key, &p))
        return p;

    QFile file(local);
    if (!file.open(QIODevice::ReadOnly)) {
        p.reason = QStringLiteral("cannot be read");
        p.refused = true;
        return p;
    }
    const QByteArray raw = file.read(kMaxFileBytes + 1);
    if (file.error() != QFileDevice::NoError) { // a read error part way (a folder's name, an I/O fault)
        p.reason = QStringLiteral("cannot be read");
        p.refused = true;
        return p;
    }
    if (raw.size() > kMaxFileBytes) // it grew since it was looked at
        return tooLarge();
    const auto notText = [&p] {
        p.reason = QStringLiteral("not a text file");
        p.refused = true;
        return p;
    };
    if (PlainlyBinary(raw))
        return notText();
    const QByteArray utf8 = DecodeToUtf8(raw, language, &p.encoding);
    if (!SubtitleGuard::LooksLikeText(QString::fromUtf8(utf8)))
        return notText();
    QString reason;
    QByteArray text = SubtitleGuard::Sanitise(utf8, p.suffix, &reason);
    if (text.isEmpty() && !reason.isEmpty()) {
        p.reason = reason;
        p.refused = true;
    } else {
        p.text = text;
    }

    Cache& cache = LastPrepared();
    std::lock_guard<std::mutex> lock(cache.mutex);
    cache.key = key;
    cache.prepared = p;
    return p;
}

} // namespace

Prepared Prepare(const QString& path)
{
    return PrepareIn(path, InterfaceLanguage());
}

void PrepareThen(const QString& path, QObject* context, const PreparedDone& done, bool withCopy)
{
    // the language is read here, on the thread that owns the application object
    const QString language = InterfaceLanguage();
    const QFileInfo info(LocalPath(path));
    Prepared cached;
    // a file too large is refused without reading it
    if (path.isEmpty() || !info.isFile() || info.size() <= kPrepareAtOnceBytes || info.size() > kMaxFileBytes
        || FromCache(CacheKey(path, info, language), &cached)) {
        const Prepared p = PrepareIn(path, language);
        done(p, withCopy ? WriteCopy(p) : QString());
        return;
    }
    using Result = std::pair<Prepared, QString>;
    auto* watcher = new QFutureWatcher<Result>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, context, [watcher, done] {
        const Result result = watcher->result();
        watcher->deleteLater();
        done(result.first, result.second);
    });
    watcher->setFuture(QtConcurrent::run([path, language, withCopy] {
        const Prepared p = PrepareIn(path, language);
        return Result(p, withCopy ? WriteCopy(p) : QString());
    }));
}

} // namespace SubtitleSource
