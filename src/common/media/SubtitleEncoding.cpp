#include "SubtitleEncoding.h"

#include <QCoreApplication>
#include <QTextCodec>
#include <QVariant>

#include <uchardet/uchardet.h>

namespace SubtitleEncoding {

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

} // namespace SubtitleEncoding
