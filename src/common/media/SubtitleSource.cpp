#include "SubtitleSource.h"

#include "SubtitleGuard.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QHash>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QUrl>
#include <QVariant>
#include <QtConcurrent>

#include <mutex>
#include <utility>

#include <uchardet/uchardet.h>

namespace SubtitleSource {

namespace {

// Below this many non-ASCII bytes a single-byte answer of the detector is a guess: a few
// Chinese or Japanese characters are as often taken for Latin or Thai text.
constexpr int kSureNonAscii = 16;

const QByteArray kUtf8 = QByteArrayLiteral("UTF-8");
const QByteArray kWindows1252 = QByteArrayLiteral("Windows-1252");

int NonAsciiBytes(const QByteArray& raw)
{
    int n = 0;
    for (const char c : raw)
        n += (static_cast<unsigned char>(c) >= 0x80) ? 1 : 0;
    return n;
}

bool IsValidUtf8(const QByteArray& raw)
{
    QTextCodec::ConverterState state;
    QTextCodec::codecForMib(106)->toUnicode(raw.constData(), raw.size(), &state);
    return state.invalidChars == 0 && state.remainingChars == 0;
}

// UTF-16 without a byte-order mark: most of its ASCII characters carry a zero byte, all on the
// same side.
QByteArray Utf16ByZeros(const QByteArray& raw)
{
    const int n = qMin(raw.size(), 4096) & ~1;
    if (n < 8)
        return QByteArray();
    int evenZeros = 0;
    int oddZeros = 0;
    for (int i = 0; i < n; i += 2) {
        evenZeros += raw.at(i) == '\0' ? 1 : 0;
        oddZeros += raw.at(i + 1) == '\0' ? 1 : 0;
    }
    const int pairs = n / 2;
    if (oddZeros * 10 >= pairs * 4 && evenZeros * 20 < pairs)
        return QByteArrayLiteral("UTF-16LE");
    if (evenZeros * 10 >= pairs * 4 && oddZeros * 20 < pairs)
        return QByteArrayLiteral("UTF-16BE");
    return QByteArray();
}

// uchardet's answer under the name QTextCodec knows it by; empty when it has none.
QByteArray Uchardet(const QByteArray& raw)
{
    uchardet_t detector = uchardet_new();
    if (!detector)
        return QByteArray();
    QByteArray name;
    if (uchardet_handle_data(detector, raw.constData(), size_t(raw.size())) == 0) {
        uchardet_data_end(detector);
        name = QByteArray(uchardet_get_charset(detector)).toUpper();
    }
    uchardet_delete(detector);
    if (name == "ASCII")
        return kUtf8;
    if (name == "ISO-8859-1")
        return kWindows1252; // its superset: the C1 range holds punctuation, never controls
    if (name == "UHC")
        return QByteArrayLiteral("EUC-KR"); // QTextCodec reads it as Windows-949, the superset
    return name;
}

bool IsMultiByte(const QByteArray& name)
{
    static const char* const kPrefixes[] = {"UTF-", "GB", "BIG5", "SHIFT_JIS", "EUC-", "ISO-2022-", "HZ-", "JOHAB"};
    for (const char* prefix : kPrefixes) {
        if (name.startsWith(prefix))
            return true;
    }
    return false;
}

// The text in an encoding; *clean tells whether it decoded without a fault: no undecodable
// sequence (shown as U+FFFD or U+001A) and no C1 control, which text never holds.
QString DecodeWith(QTextCodec* codec, const QByteArray& raw, bool* clean)
{
    const QString text = codec->toUnicode(raw);
    bool ok = true;
    const bool rawHasSub = raw.contains('\x1A');
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (u == 0xFFFD || (u == 0x1A && !rawHasSub) || (u >= 0x80 && u <= 0x9F)) {
            ok = false;
            break;
        }
    }
    if (clean)
        *clean = ok;
    return text;
}

bool DecodesCleanly(const QByteArray& name, const QByteArray& raw)
{
    QTextCodec* codec = name.isEmpty() ? nullptr : QTextCodec::codecForName(name);
    if (!codec)
        return false;
    bool clean = false;
    DecodeWith(codec, raw, &clean);
    return clean;
}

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

// The process's private folder for the copies given to libVLC (mode 0700, removed at exit).
QString CopyFolder()
{
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/zvplayer-subtitles-XXXXXX"));
    return folder.isValid() ? folder.path() : QString();
}

// What each copy was last written with (a hash of its text), so that the same text is not
// written again each time the file is attached and then selected.
struct Written
{
    std::mutex mutex;
    QHash<QString, QByteArray> hashes;
};

Written& CopiesWritten()
{
    static Written written;
    return written;
}

} // namespace

QByteArray PreferredEncoding(const QString& language)
{
    const QString l = language.trimmed();
    if (l.compare(QLatin1String("ChineseTW"), Qt::CaseInsensitive) == 0
        || l.startsWith(QLatin1String("zh_TW"), Qt::CaseInsensitive)
        || l.startsWith(QLatin1String("zh_HK"), Qt::CaseInsensitive))
        return QByteArrayLiteral("Big5");
    if (l.compare(QLatin1String("Chinese"), Qt::CaseInsensitive) == 0 || l.startsWith(QLatin1String("zh"), Qt::CaseInsensitive))
        return QByteArrayLiteral("GB18030");
    if (l.compare(QLatin1String("Japanese"), Qt::CaseInsensitive) == 0 || l.startsWith(QLatin1String("ja"), Qt::CaseInsensitive))
        return QByteArrayLiteral("Shift_JIS");
    if (l.compare(QLatin1String("Korean"), Qt::CaseInsensitive) == 0 || l.startsWith(QLatin1String("ko"), Qt::CaseInsensitive))
        return QByteArrayLiteral("EUC-KR");
    return kWindows1252;
}

QString InterfaceLanguage()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app ? app->property("language").toString() : QString();
}

QByteArray DetectEncoding(const QByteArray& raw, const QString& language)
{
    if (QTextCodec* bom = QTextCodec::codecForUtfText(raw, nullptr))
        return bom->name();
    const int nonAscii = NonAsciiBytes(raw);
    // 7-bit text is UTF-8, unless it switches character sets with escapes (ISO-2022-JP, -KR).
    if (IsValidUtf8(raw) && (nonAscii > 0 || !raw.contains('\x1B')))
        return kUtf8;
    const QByteArray utf16 = Utf16ByZeros(raw);
    if (!utf16.isEmpty())
        return utf16;

    const QByteArray detected = Uchardet(raw);
    const bool detectedClean = DecodesCleanly(detected, raw);
    if (detectedClean && (IsMultiByte(detected) || nonAscii >= kSureNonAscii))
        return detected;
    // The detector is unsure: the interface language's encoding, when the text fits it.
    const QByteArray preferred = PreferredEncoding(language);
    if (DecodesCleanly(preferred, raw))
        return preferred;
    if (detectedClean)
        return detected;
    return kWindows1252;
}

QByteArray DecodeToUtf8(const QByteArray& raw, const QString& language, QByteArray* encoding)
{
    const QByteArray name = DetectEncoding(raw, language);
    if (encoding)
        *encoding = name;
    QTextCodec* codec = QTextCodec::codecForName(name);
    if (!codec)
        codec = QTextCodec::codecForName(kWindows1252);
    QString text = codec->toUnicode(raw);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text.toUtf8();
}

namespace {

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
    const QString key = CacheKey(path, info, language);
    if (FromCache(key, &p))
        return p;

    QFile file(local);
    if (!file.open(QIODevice::ReadOnly)) {
        p.reason = QStringLiteral("cannot be read");
        return p;
    }
    const QByteArray raw = file.read(kMaxFileBytes + 1);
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

QString WriteCopy(const Prepared& prepared)
{
    if (!prepared.ok())
        return QString();
    const QString folder = CopyFolder();
    if (folder.isEmpty())
        return QString();
    const QFileInfo source(LocalPath(prepared.path));
    // one folder per source file, so that two files of the same name never share a copy
    const QString sub = QString::fromLatin1(
        QCryptographicHash::hash(source.absoluteFilePath().toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
    if (!QDir(folder).mkpath(sub))
        return QString();
    const QString copy = folder + QLatin1Char('/') + sub + QLatin1Char('/') + source.fileName();
    const QByteArray hash = QCryptographicHash::hash(prepared.text, QCryptographicHash::Sha1);
    Written& written = CopiesWritten();
    std::lock_guard<std::mutex> lock(written.mutex);
    if (written.hashes.value(copy) == hash && QFileInfo::exists(copy))
        return copy;
    written.hashes.remove(copy);
    QSaveFile out(copy);
    if (!out.open(QIODevice::WriteOnly))
        return QString();
    out.write("\xEF\xBB\xBF", 3);
    out.write(prepared.text);
    if (!out.commit())
        return QString();
    written.hashes.insert(copy, hash);
    return copy;
}

} // namespace SubtitleSource
