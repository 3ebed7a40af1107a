#include "ZvNameCodec.h"

#include <QTextCodec>

#include <atomic>
#include <clocale>

namespace ZvUtils {
namespace {

constexpr ushort kEscapeBase = 0xDC00; // U+DC80..U+DCFF stand for the bytes 0x80..0xFF

// The length of the valid UTF-8 sequence at data[i] (1..4) and its code point; 0 when the
// bytes there are no valid sequence (a stray continuation byte, a cut sequence, an overlong
// form, an encoded surrogate or a code point beyond U+10FFFF).
int ValidSequence(const uchar* data, int size, int i, uint* codePoint)
{
    const uchar lead = data[i];
    int length = 0;
    uint cp = 0;
    uint min = 0;
    if (lead < 0x80) {
        *codePoint = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1F;
        min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0F;
        min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    if (i + length > size)
        return 0;
    for (int k = 1; k < length; ++k) {
        const uchar c = data[i + k];
        if ((c & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    *codePoint = cp;
    return length;
}

class NameCodec : public QTextCodec
{
public:
    explicit NameCodec(QTextCodec* utf8) : m_utf8(utf8) {}

    QByteArray name() const override { return QByteArrayLiteral("UTF-8 (file names)"); }
    // UTF-8 it is for every valid text: what asks whether the locale is UTF-8 is told so.
    int mibEnum() const override { return 106; }

protected:
    QString convertToUnicode(const char* in, int length, ConverterState* state) const override
    {
        // A stream read in pieces (a sequence may be cut between two of them) is read as
        // UTF-8 text; names arrive whole.
        if (state)
            return m_utf8->toUnicode(in, length, state);
        return ZvNameCodec::Decode(QByteArray::fromRawData(in, length));
    }

    QByteArray convertFromUnicode(const QChar* in, int length, ConverterState* state) const override
    {
        if (state)
            return m_utf8->fromUnicode(in, length, state);
        return ZvNameCodec::Encode(QString::fromRawData(in, length));
    }

private:
    QTextCodec* m_utf8;
};

std::atomic_bool g_installed{false};

} // namespace

QString ZvNameCodec::Decode(const QByteArray& bytes)
{
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    const int size = bytes.size();
    QString out;
    out.reserve(size);
    for (int i = 0; i < size;) {
        uint cp = 0;
        const int length = ValidSequence(data, size, i, &cp);
        if (length == 0) {
            out += QChar(ushort(kEscapeBase + data[i]));
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            out += QChar(QChar::highSurrogate(cp));
            out += QChar(QChar::lowSurrogate(cp));
        } else {
            out += QChar(ushort(cp));
        }
        i += length;
    }
    return out;
}

QByteArray ZvNameCodec::Encode(const QString& text)
{
    QByteArray out;
    out.reserve(text.size() * 3);
    const int size = text.size();
    for (int i = 0; i < size; ++i) {
        const ushort u = text.at(i).unicode();
        uint cp = u;
        if (QChar::isHighSurrogate(u) && i + 1 < size && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            cp = QChar::surrogateToUcs4(u, text.at(i + 1).unicode());
            ++i;
        } else if (u >= kEscapeBase + 0x80 && u <= kEscapeBase + 0xFF) {
            out += char(u - kEscapeBase); // a byte read from a name
            continue;
        } else if (QChar::isSurrogate(u)) {
            out += '?'; // a lone surrogate that stands for no byte has no UTF-8 form
            continue;
        }
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            out += char(0xC0 | (cp >> 6));
            out += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += char(0xE0 | (cp >> 12));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        } else {
            out += char(0xF0 | (cp >> 18));
            out += char(0x80 | ((cp >> 12) & 0x3F));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

bool ZvNameCodec::Install()
{
    if (g_installed.load())
        return true;
    // The locale's encoding as the application object will take it (it sets the locale the
    // same way when it is made).
    std::setlocale(LC_ALL, "");
    QTextCodec* current = QTextCodec::codecForLocale();
    if (!current || current->mibEnum() != 106) // 106: UTF-8
        return false;
    // Codecs register themselves with Qt and live as long as the process.
    QTextCodec::setCodecForLocale(new NameCodec(current));
    g_installed.store(true);
    return true;
}

bool ZvNameCodec::IsInstalled()
{
    return g_installed.load();
}

} // namespace ZvUtils
