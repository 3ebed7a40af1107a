#include "SubtitleScript.h"

#include <climits>
#include <cmath>
#include <cstring>

namespace SubtitleScript {

// A number as the renderer reads it (white space, sign, digits with one point, an exponent).
// Returns where it ends: `from` when there is no number. *numberFrom is where its sign or first
// digit is (after the white space).
int ReadNumber(const char* s, int from, int end, double* value, int* numberFrom)
{
    int i = from;
    while (i < end && IsSpace(s[i]))
        ++i;
    if (numberFrom)
        *numberFrom = i;
    bool negative = false;
    if (i < end && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    double mantissa = 0;
    int digits = 0;
    int fraction = 0;
    bool point = false;
    for (; i < end; ++i) {
        const char c = s[i];
        if (IsDigit(c)) {
            ++digits;
            if (!point) {
                mantissa = mantissa * 10 + (c - '0');
            } else if (mantissa < 1e17) {
                mantissa = mantissa * 10 + (c - '0');
                ++fraction;
            }
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0) {
        *value = 0;
        return from;
    }
    long exponent = 0;
    if (i < end && (s[i] == 'e' || s[i] == 'E')) {
        int j = i + 1;
        bool expNegative = false;
        if (j < end && (s[j] == '+' || s[j] == '-')) {
            expNegative = s[j] == '-';
            ++j;
        }
        if (j < end && IsDigit(s[j])) {
            while (j < end && IsDigit(s[j])) {
                if (exponent < 100000)
                    exponent = exponent * 10 + (s[j] - '0');
                ++j;
            }
            if (expNegative)
                exponent = -exponent;
            i = j;
        }
    }
    double v = mantissa == 0 ? 0 : mantissa * std::pow(10.0, double(exponent - fraction));
    if (std::isnan(v))
        v = 0;
    *value = negative ? -v : v;
    return i;
}

// An integer as C's %d reads it; false when there is none. Kept within +-1e12.
bool ScanInt(const char* s, int* at, int end, qint64* value)
{
    int i = *at;
    while (i < end && IsSpace(s[i]))
        ++i;
    bool negative = false;
    if (i < end && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    if (i >= end || !IsDigit(s[i]))
        return false;
    qint64 v = 0;
    while (i < end && IsDigit(s[i])) {
        if (v < 1000000000000LL)
            v = v * 10 + (s[i] - '0');
        ++i;
    }
    *value = negative ? -v : v;
    *at = i;
    return true;
}

// The start or end of an event as the renderer reads it ("%d:%d:%d.%d", hundredths): a time
// that cannot be read is 0, and negative parts count as they are.
qint64 AssTime(const char* s, int from, int end)
{
    qint64 part[4];
    int i = from;
    for (int k = 0; k < 4; ++k) {
        if (!ScanInt(s, &i, end, &part[k]))
            return 0;
        if (k < 3) {
            if (i >= end || s[i] != (k < 2 ? ':' : '.'))
                return 0;
            ++i;
        }
    }
    return ((part[0] * 60 + part[1]) * 60 + part[2]) * 1000 + part[3] * 10;
}

// A time of the plain-text formats ("HH:MM:SS,mmm", "MM:SS.mmm"); -1 when not a time.
qint64 TextTime(const char* s, int from, int end)
{
    int i = from;
    while (i < end && IsSpace(s[i]))
        ++i;
    qint64 parts[3] = {0, 0, 0};
    int count = 0;
    while (i < end && count < 3) {
        int j = i;
        qint64 v = 0;
        while (j < end && IsDigit(s[j]) && j - i < 9)
            v = v * 10 + (s[j++] - '0');
        if (j == i)
            return -1;
        parts[count++] = v;
        i = j;
        if (i < end && s[i] == ':')
            ++i;
        else
            break;
    }
    if (count < 2)
        return -1;
    qint64 ms = 0;
    if (i < end && (s[i] == '.' || s[i] == ',')) {
        ++i;
        qint64 scale = 100;
        while (i < end && IsDigit(s[i])) {
            ms += (s[i++] - '0') * scale;
            scale /= 10;
        }
    }
    const qint64 seconds = count == 3 ? parts[0] * 3600 + parts[1] * 60 + parts[2] : parts[0] * 60 + parts[1];
    return seconds * 1000 + ms;
}
bool StartsWith(const char* s, int from, int end, const char* key)
{
    const int n = int(std::strlen(key));
    return end - from >= n && std::memcmp(s + from, key, size_t(n)) == 0;
}

bool StartsWithNoCase(const char* s, int from, int end, const char* key)
{
    const int n = int(std::strlen(key));
    if (end - from < n)
        return false;
    for (int k = 0; k < n; ++k) {
        char a = s[from + k];
        char b = key[k];
        if (a >= 'A' && a <= 'Z')
            a = char(a - 'A' + 'a');
        if (b >= 'A' && b <= 'Z')
            b = char(b - 'A' + 'a');
        if (a != b)
            return false;
    }
    return true;
}

bool EqualsNoCase(const char* s, int from, int end, const char* key)
{
    return end - from == int(std::strlen(key)) && StartsWithNoCase(s, from, end, key);
}

// The next field from *at (up to a comma or the end); false when nothing is left.
bool NextToken(const char* s, int* at, int end, Token* token)
{
    int i = *at;
    while (i < end && IsBlank(s[i]))
        ++i;
    if (i >= end)
        return false;
    int j = i;
    while (j < end && s[j] != ',')
        ++j;
    *at = j < end ? j + 1 : j;
    int k = j;
    while (k > i && IsBlank(s[k - 1]))
        --k;
    token->from = i;
    token->to = k;
    return true;
}

bool Lines::Next(Line* line)
{
    if (m_at >= m_n)
        return false;
    int j = m_at;
    while (j < m_n && m_s[j] != '\n' && m_s[j] != '\r')
        ++j;
    line->from = m_at;
    line->to = j;
    if (j < m_n && m_s[j] == '\r' && j + 1 < m_n && m_s[j + 1] == '\n')
        ++j;
    line->next = j < m_n ? j + 1 : j;
    m_at = line->next;
    return true;
}

// The section a line starts, as the renderer tells it; None when it starts none.
Section SectionOf(const char* s, int from, int to, bool* ssa)
{
    if (StartsWithNoCase(s, from, to, "[Script Info]"))
        return Section::Info;
    if (StartsWithNoCase(s, from, to, "[V4 Styles]")) {
        *ssa = true;
        return Section::Styles;
    }
    if (StartsWithNoCase(s, from, to, "[V4+ Styles]")) {
        *ssa = false;
        return Section::Styles;
    }
    if (StartsWithNoCase(s, from, to, "[Events]"))
        return Section::Events;
    if (StartsWithNoCase(s, from, to, "[Fonts]"))
        return Section::Fonts;
    return Section::None;
}

// The header value of PlayResX/PlayResY as the renderer reads it (an integer after the key).
// Where a value does not fit the renderer's integer, the readings it may give are all taken.
void PlayRes(const char* s, int from, int to, std::vector<qint64>* readings)
{
    int i = from;
    qint64 v = 0;
    if (!ScanInt(s, &i, to, &v)) {
        readings->push_back(0);
        return;
    }
    if (v > INT_MAX || v < INT_MIN) {
        readings->push_back(v > 0 ? INT_MAX : INT_MIN);
        readings->push_back(qint64(qint32(quint32(quint64(v)))));
        readings->push_back(-1);
        return;
    }
    readings->push_back(v);
}

const char* const kAssStyleFormat = "Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, "
                                    "BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, "
                                    "BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, Encoding";
const char* const kSsaStyleFormat = "Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, TertiaryColour, "
                                    "BackColour, Bold, Italic, BorderStyle, Outline, Shadow, Alignment, MarginL, "
                                    "MarginR, MarginV, AlphaLevel, Encoding";
const char* const kAssEventFormat = "Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text";
const char* const kSsaEventFormat = "Marked, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text";

// The field names of a Format line, lower case.
std::vector<QByteArray> FormatNames(const char* s, int from, int to)
{
    std::vector<QByteArray> names;
    Token t;
    int at = from;
    while (NextToken(s, &at, to, &t))
        names.push_back(QByteArray(s + t.from, t.to - t.from).toLower());
    return names;
}

std::vector<QByteArray> FormatNames(const char* text)
{
    return FormatNames(text, 0, int(std::strlen(text)));
}

// Where a script line's content starts: after its leading blanks and byte order marks.
int ContentStart(const char* s, const Line& line)
{
    int from = line.from;
    while (from < line.to && IsBlank(s[from]))
        ++from;
    while (line.to - from >= 3 && StartsWith(s, from, line.to, "\xEF\xBB\xBF"))
        from += 3;
    return from;
}

namespace {

// The first line at or after *at that is not empty (CR and LF skipped), [from, to).
bool NextNonEmpty(const char* s, int n, int* at, int* from, int* to)
{
    int i = *at;
    while (i < n && (s[i] == '\r' || s[i] == '\n'))
        ++i;
    if (i >= n)
        return false;
    int j = i;
    while (j < n && s[j] != '\r' && s[j] != '\n')
        ++j;
    *from = i;
    *to = j;
    *at = j;
    return true;
}

// "%d" of scanf: blanks, a sign, digits.
bool ScanDecimal(const char* s, int* at, int end)
{
    qint64 v = 0;
    return ScanInt(s, at, end, &v);
}

bool Literal(const char* s, int* at, int end, char c)
{
    if (*at < end && s[*at] == c) {
        ++*at;
        return true;
    }
    return false;
}

// "%d:%d:%d" followed by a ',' or '.' and "%d" when `fraction`.
bool ScanClock(const char* s, int* at, int end, bool fraction, char separator = 0)
{
    if (!ScanDecimal(s, at, end) || !Literal(s, at, end, ':') || !ScanDecimal(s, at, end)
        || !Literal(s, at, end, ':') || !ScanDecimal(s, at, end))
        return false;
    if (!fraction)
        return true;
    if (*at >= end || (separator ? s[*at] != separator : (s[*at] != ',' && s[*at] != '.')))
        return false;
    ++*at;
    return ScanDecimal(s, at, end);
}

// " --> " of scanf: any white space, the arrow, any white space (taken by the next "%d").
bool ScanArrow(const char* s, int* at, int end)
{
    while (*at < end && IsSpace(s[*at]))
        ++*at;
    if (!StartsWith(s, *at, end, "-->"))
        return false;
    *at += 3;
    return true;
}

// FFmpeg's SubRip probe: the first line that is not empty starts with a number that is not
// negative, and the next line is "%d:%d:%d[,.]%d --> %d:%d:%d[,.]%d" (lines of at most 63
// bytes read).
bool FFmpegSubRip(const char* s, int n)
{
    int at = 0;
    int from = 0;
    int to = 0;
    if (!NextNonEmpty(s, n, &at, &from, &to))
        return false;
    to = std::min(to, from + 63);
    int i = from;
    qint64 number = 0;
    if (!ScanInt(s, &i, to, &number) || number < 0)
        return false;
    // the next line, empty or not
    if (at < n && s[at] == '\r')
        ++at;
    if (at < n && s[at] == '\n')
        ++at;
    from = at;
    to = from;
    while (to < n && s[to] != '\r' && s[to] != '\n')
        ++to;
    to = std::min(to, from + 63);
    if (from < to && s[from] == '-')
        return false;
    i = from;
    return ScanClock(s, &i, to, true) && ScanArrow(s, &i, to) && ScanClock(s, &i, to, true);
}

// libVLC's SubRip test of a line: the seven shapes of "%d:%d:%d[,.%d] --> %d:%d:%d[,.%d]".
bool LibVlcSubRip(const char* s, int from, int to)
{
    for (const char sep : {',', '.'}) {
        for (int shape = 0; shape < 4; ++shape) {
            const bool first = shape == 0 || shape == 2;
            const bool second = shape == 0 || shape == 1;
            int i = from;
            if (ScanClock(s, &i, to, first, sep) && ScanArrow(s, &i, to) && ScanClock(s, &i, to, second, sep))
                return true;
        }
    }
    return false;
}

} // namespace

Format FormatForFFmpeg(const QByteArray& text, const QByteArray& suffix)
{
    const char* s = text.constData();
    const int n = text.size();
    int i = StartsWith(s, 0, n, "\xEF\xBB\xBF") ? 3 : 0;
    const int bom = i;
    while (i < n && (s[i] == '\r' || s[i] == '\n'))
        ++i;
    if (StartsWith(s, i, n, "[Script Info]"))
        return Format::Ass;
    if (FFmpegSubRip(s + bom, n - bom))
        return Format::Text;
    if (StartsWith(s, bom, n, "WEBVTT") && (n - bom == 6 || std::strchr("\n\r\t ", s[bom + 6])))
        return Format::Text;
    // no probe knows it: the reader of the suffix takes it
    const QByteArray kind = suffix.toLower();
    if (kind == "ass" || kind == "ssa")
        return Format::Ass;
    if (kind == "srt" || kind == "vtt")
        return Format::Text;
    return Format::Other;
}

Format FormatForLibVlc(const QByteArray& text)
{
    const char* s = text.constData();
    Lines lines(s, text.size());
    Line line;
    for (int tries = 0; tries < 256 && lines.Next(&line); ++tries) {
        int from = line.from;
        if (tries == 0 && StartsWith(s, from, line.to, "\xEF\xBB\xBF"))
            from += 3;
        const QByteArray head = QByteArray::fromRawData(s + from, std::min(line.to - from, 64)).toLower();
        const QByteArray whole = QByteArray::fromRawData(s + from, line.to - from);
        int i = from;
        qint64 v = 0;
        if (whole.toLower().contains("<sami>"))
            return Format::Other;
        if (Literal(s, &i, line.to, '{') && ScanInt(s, &i, line.to, &v) && Literal(s, &i, line.to, '}')
            && Literal(s, &i, line.to, '{'))
            return Format::Other; // MicroDVD
        if (LibVlcSubRip(s, from, line.to))
            return Format::Text;
        if (head.startsWith("!: this is a sub station alpha v1") || head.startsWith("scripttype: v4.00")
            || head.startsWith("dialogue:"))
            return Format::Ass;
    }
    const int bom = StartsWith(s, 0, text.size(), "\xEF\xBB\xBF") ? 3 : 0;
    if (StartsWith(s, bom, text.size(), "WEBVTT"))
        return Format::Text; // its WebVTT reader
    return Format::Other;
}

namespace detail {

const char* const kTagNames[] = {"xbord", "ybord", "xshad", "yshad", "fax", "fay", "iclip", "blur", "fscx", "fscy",
                                 "fsc", "fsp", "fs", "bord", "move", "frx", "fry", "frz", "fr", "fn", "alpha",
                                 "an", "a", "pos", "fade", "fad", "org", "t", "clip", "c", "1c", "2c", "3c", "4c",
                                 "1a", "2a", "3a", "4a", "r", "be", "b", "i", "kf", "K", "ko", "k", "shad", "s",
                                 "u", "pbo", "p", "q"};
const int kTagNameCount = int(sizeof kTagNames / sizeof kTagNames[0]);

const char* MatchTag(const char* s, int from, int to)
{
    for (const char* name : kTagNames) {
        if (StartsWith(s, from, to, name))
            return name;
    }
    return nullptr;
}

} // namespace detail

} // namespace SubtitleScript
