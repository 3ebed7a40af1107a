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
