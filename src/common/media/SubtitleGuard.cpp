#include "SubtitleGuard.h"

#include <QTextCodec>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <queue>
#include <unordered_map>
#include <vector>

namespace SubtitleGuard {

namespace L = SubtitleLimits;

namespace {

// A change of the text: bytes [from, to) become `with`.
struct Edit
{
    int from;
    int to;
    QByteArray with;
};

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A number as the renderer reads it (white space, sign, digits with one point, an exponent).
// Returns where it ends: `from` when there is no number. *numberFrom is where its sign or first
// digit is (after the white space).
int ReadNumber(const char* s, int from, int end, double* value, int* numberFrom = nullptr)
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

QByteArray Number(double v)
{
    if (std::fabs(v - std::round(v)) < 1e-9)
        return QByteArray::number(qint64(std::round(v)));
    return QByteArray::number(v, 'f', 2);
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

// A field of a comma-separated line as the renderer takes it: blanks around it trimmed.
struct Token
{
    int from = 0;
    int to = 0;
};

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

// The script's grid and the bounds that follow from it.
struct Grid
{
    double w = 384; // PlayResX, never below the height (the glyphs scale with the height)
    double h = 288; // PlayResY

    double MaxGlyph() const { return L::kMaxGlyphPictures * h; }
    double MaxBorder() const { return L::kMaxBorderShare * h; }
    double MaxShadow() const { return L::kMaxShadowShare * h; }
    double MaxBlur() const { return L::kMaxBlurShare * h; }
    double MaxSpacing() const { return L::kMaxSpacingShare * w; }
    double Picture() const { return w * h; }
};

// What a style starts an event with.
struct Style
{
    double fs = 18;
    double sx = 100;
    double sy = 100;
    double fsp = 0;
    double bord = 2;
    double blur = 0;
    bool rotated = false;
};

// The largest font size a glyph of these scales may have.
double MaxFontSize(const Grid& g, double sx, double sy)
{
    double limit = g.MaxGlyph();
    if (sy > 0)
        limit = std::min(limit, g.MaxGlyph() * 100 / sy);
    if (sx > 0)
        limit = std::min(limit, g.MaxGlyph() * (g.w / g.h) * 100 / sx);
    return limit;
}

// The largest scale a glyph of this font size may have (x: against the width).
double MaxScale(const Grid& g, double fs, bool x)
{
    const double reach = x ? g.MaxGlyph() * (g.w / g.h) : g.MaxGlyph();
    return fs > 0 ? std::min(reach * 100 / fs, 1e6) : 1e6;
}

// 64-bit FNV-1a, for telling events drawn alike.
struct Hash
{
    quint64 value = 14695981039346656037ULL;
    void Add(const char* data, int n)
    {
        for (int k = 0; k < n; ++k) {
            value ^= static_cast<unsigned char>(data[k]);
            value *= 1099511628211ULL;
        }
    }
    void Add(double v) { Add(reinterpret_cast<const char*>(&v), int(sizeof v)); }
};

using StyleTable = std::unordered_map<std::string, Style>;

// One event's text (an ASS event's Text field, or the lines of a plain-text cue): out-of-bound
// values are rewritten, its drawn extent is estimated, and it is cut where the extent or the
// glyph count would pass its bounds.
class EventScan
{
public:
    EventScan(const char* s, const Grid& grid, const Style& style, const StyleTable* styles, std::vector<Edit>* edits,
              bool markup)
        : m_s(s)
        , m_grid(grid)
        , m_style(style)
        , m_styles(styles)
        , m_edits(edits)
        , m_markup(markup)
    {
        Reset(style);
        m_rotated = style.rotated;
    }

    bool Cut() const { return m_cut; }
    // The extent drawn, in pictures.
    double Pictures() const { return (m_area + LineArea(m_lineW, m_lineH)) / m_grid.Picture(); }
    quint64 Key() const { return m_key.value; }
    // A line break between the lines of a plain-text cue.
    void NewLine() { BreakLine(); }

    void Scan(int from, int to)
    {
        if (m_cut) {
            CutAt(from, to);
            return;
        }
        if (to - from > L::kMaxEventBytes) {
            int at = from + L::kMaxEventBytes;
            while (at > from && (static_cast<unsigned char>(m_s[at]) & 0xC0) == 0x80)
                --at; // not inside a character
            m_edits->push_back({at, to, QByteArray()});
            to = at;
        }
        int nextClose = -1; // the next '}' at or after the scan, or `to` for none
        int nextGt = -1;    // the same for '>'
        int open = 0;
        int i = from;
        while (i < to && !m_cut) {
            const char c = m_s[i];
            if (c == '{') {
                if (nextClose < i + 1 && nextClose != to) {
                    const void* found = std::memchr(m_s + i + 1, '}', size_t(to - i - 1));
                    nextClose = found ? int(static_cast<const char*>(found) - m_s) : to;
                }
                if (nextClose < to) {
                    Block(i + 1, nextClose);
                    m_key.Add("{", 1);
                    i = nextClose + 1;
                    continue;
                }
                // never closed: a character, each one a search through the rest for the renderer
                if (++open > L::kMaxOpenBlocks) {
                    CutAt(i, to);
                    break;
                }
            }
            if (m_drawing > 0) {
                const void* found = std::memchr(m_s + i + 1, '{', size_t(to - i - 1));
                const int j = found ? int(static_cast<const char*>(found) - m_s) : to;
                Drawing(i, j);
                i = j;
                continue;
            }
            if (c == '\\' && i + 1 < to && (m_s[i + 1] == 'N' || m_s[i + 1] == 'n')) {
                BreakLine();
                i += 2;
                continue;
            }
            if (m_markup && c == '<') {
                if (nextGt < i + 1 && nextGt != to) {
                    const void* found = std::memchr(m_s + i + 1, '>', size_t(to - i - 1));
                    nextGt = found ? int(static_cast<const char*>(found) - m_s) : to;
                }
                if (nextGt < to && nextGt - i < 512) {
                    Markup(i, nextGt + 1);
                    i = nextGt + 1;
                    continue;
                }
            }
            int len = 1;
            const unsigned char u = static_cast<unsigned char>(c);
            if (u >= 0xF0)
                len = 4;
            else if (u >= 0xE0)
                len = 3;
            else if (u >= 0xC0)
                len = 2;
            if (c == '\\' && i + 1 < to && m_s[i + 1] == 'h')
                len = 2;
            len = std::min(len, to - i);
            if (!Glyph(u < 0x80 ? 0.6 : 1.0)) {
                CutAt(i, to);
                break;
            }
            m_key.Add(m_s + i, len);
            i += len;
        }
    }

private:
    void CutAt(int from, int to)
    {
        m_cut = true;
        if (to > from)
            m_edits->push_back({from, to, QByteArray()});
    }

    void Reset(const Style& s)
    {
        m_fs = s.fs;
        m_sx = s.sx;
        m_sy = s.sy;
        m_fsp = s.fsp;
        m_bord = s.bord;
        m_blur = s.blur;
    }

    double LineArea(double w, double h) const
    {
        if (w <= 0)
            return 0;
        const double e = m_lineEdge;
        if (m_rotated)
            return (w + h + 4 * e) * (w + h + 4 * e) / 2;
        return (w + 2 * e) * (h + 2 * e);
    }

    void BreakLine()
    {
        m_area += LineArea(m_lineW, m_lineH);
        m_lineW = 0;
        m_lineH = 0;
        m_lineEdge = 0;
    }

    // A glyph (or drawing) of the given extent; false when the event would pass its bounds.
    bool Box(double w, double h)
    {
        const double lineW = m_lineW + std::max(0.0, w);
        const double lineH = std::max(m_lineH, h);
        const double edge = m_lineEdge;
        m_lineEdge = std::max(m_lineEdge, m_bord + m_blur);
        if (++m_glyphs > L::kMaxEventGlyphs || lineW > L::kMaxLinePictures * m_grid.w
            || m_area + LineArea(lineW, lineH) > L::kMaxEventPictures * m_grid.Picture()) {
            m_lineEdge = edge;
            return false;
        }
        m_lineW = lineW;
        m_lineH = lineH;
        return true;
    }

    bool Glyph(double widthShare)
    {
        return Box(m_fs * m_sx / 100 * widthShare + m_fsp, m_fs * m_sy / 100);
    }

    // The value of a tag replaced by its bound.
    void Replace(int numberFrom, int numberTo, double bound)
    {
        m_edits->push_back({numberFrom, numberTo, Number(bound)});
    }

    // Bounds a numeric tag value within [low, high]; returns the value in effect.
    double Bounded(double v, int numberFrom, int numberTo, double low, double high)
    {
        if (v > high) {
            Replace(numberFrom, numberTo, high);
            return high;
        }
        if (v < low) {
            Replace(numberFrom, numberTo, low);
            return low;
        }
        return v;
    }

    // One override block, [from, to) inside its braces; tags inside \t(...) are read as tags.
    void Block(int from, int to)
    {
        static const char* const kTags[] = {"xbord", "ybord", "xshad", "yshad", "fax", "fay", "iclip", "blur",
                                            "fscx", "fscy", "fsc", "fsp", "fs", "bord", "move", "frx", "fry",
                                            "frz", "fr", "fn", "alpha", "an", "a", "pos", "fade", "fad", "org",
                                            "t", "clip", "c", "1c", "2c", "3c", "4c", "1a", "2a", "3a", "4a",
                                            "r", "be", "b", "i", "kf", "K", "ko", "k", "shad", "s", "u", "pbo",
                                            "p", "q"};
        int i = from;
        int animations = 0; // \t( open at i
        while (i < to) {
            if (m_s[i] != '\\') {
                if (m_s[i] == ')' && animations > 0)
                    --animations;
                ++i;
                continue;
            }
            const int tagFrom = i;
            ++i;
            while (i < to && IsBlank(m_s[i]))
                ++i;
            int q = i;
            while (q < to && m_s[q] != '(' && m_s[q] != '\\' && m_s[q] != ')')
                ++q;
            if (q == i)
                continue;
            const char* tag = nullptr;
            for (const char* name : kTags) {
                if (StartsWith(m_s, i, q, name)) {
                    tag = name;
                    break;
                }
            }
            if (!tag) {
                i = q;
                continue;
            }
            const int nameEnd = i + int(std::strlen(tag));
            // the argument: the first one in parentheses, else what follows the name
            int argFrom = nameEnd;
            int argTo = q;
            int closeAt = -1;
            const bool paren = q < to && m_s[q] == '(';
            if (tag[0] == 't' && tag[1] == '\0') {
                if (paren && ++animations > L::kMaxNestedAnimations) {
                    m_edits->push_back({tagFrom, to, QByteArray()}); // the rest of the block
                    return;
                }
                i = paren ? q + 1 : q; // the tags inside are read in turn
                continue;
            }
            if (paren) {
                const void* found = std::memchr(m_s + q + 1, ')', size_t(to - q - 1));
                closeAt = found ? int(static_cast<const char*>(found) - m_s) : to;
                argFrom = q + 1;
                argTo = argFrom;
                while (argTo < closeAt && m_s[argTo] != ',' && m_s[argTo] != '\\')
                    ++argTo;
            }
            const QByteArray name(tag);
            if (name == "clip" || name == "iclip") {
                if (paren)
                    Clip(q + 1, closeAt);
                i = paren ? std::min(to, closeAt + 1) : q;
                continue;
            }
            if (name == "move" || name == "pos" || name == "org" || name == "fade" || name == "fad") {
                i = paren ? std::min(to, closeAt + 1) : q;
                continue;
            }
            i = paren ? std::min(to, closeAt + 1) : q;
            if (name == "r") {
                const std::string styleName(m_s + argFrom, size_t(argTo - argFrom));
                auto it = m_styles ? m_styles->find(styleName) : StyleTable::const_iterator();
                Reset(m_styles && it != m_styles->end() ? it->second : m_style);
                m_key.Add("\\r", 2);
                m_key.Add(styleName.data(), int(styleName.size()));
                continue;
            }
            if (name == "fn") {
                m_key.Add(m_s + argFrom, argTo - argFrom);
                continue;
            }
            double v = 0;
            int numberFrom = argFrom;
            const int numberTo = ReadNumber(m_s, argFrom, argTo, &v, &numberFrom);
            const bool has = numberTo > argFrom;
            if (name == "fs") {
                const bool relative = has && (m_s[argFrom] == '+' || m_s[argFrom] == '-');
                double size = relative ? m_fs * (1 + v / 10) : v;
                if (!has || size <= 0)
                    size = m_style.fs;
                const double limit = MaxFontSize(m_grid, m_sx, m_sy);
                if (size > limit && has) {
                    Replace(numberFrom, numberTo, limit);
                    size = limit;
                }
                m_fs = std::min(size, limit);
            } else if (name == "fscx" || name == "fscy") {
                const bool x = name == "fscx";
                double& target = x ? m_sx : m_sy;
                target = has ? Bounded(std::max(0.0, v), numberFrom, numberTo, -1e300, MaxScale(m_grid, m_fs, x))
                             : (x ? m_style.sx : m_style.sy);
            } else if (name == "fsc") {
                m_sx = m_style.sx;
                m_sy = m_style.sy;
            } else if (name == "fsp") {
                m_fsp = has ? Bounded(v, numberFrom, numberTo, -m_grid.MaxSpacing(), m_grid.MaxSpacing()) : m_style.fsp;
            } else if (name == "bord" || name == "xbord" || name == "ybord") {
                const double b = has ? Bounded(v, numberFrom, numberTo, -1e300, m_grid.MaxBorder()) : m_style.bord;
                m_bord = name == "bord" ? std::max(0.0, b) : std::max(m_bord, b);
            } else if (name == "shad" || name == "xshad" || name == "yshad") {
                if (has)
                    Bounded(v, numberFrom, numberTo, -m_grid.MaxShadow(), m_grid.MaxShadow());
            } else if (name == "blur") {
                m_blur = has ? std::max(0.0, Bounded(v, numberFrom, numberTo, -1e300, m_grid.MaxBlur())) : 0;
            } else if (name == "be") {
                if (has)
                    Bounded(v, numberFrom, numberTo, -1e300, L::kMaxEdgeBlur);
            } else if (name == "fax" || name == "fay") {
                if (has)
                    Bounded(v, numberFrom, numberTo, -L::kMaxShear, L::kMaxShear);
            } else if (name == "frx" || name == "fry" || name == "frz" || name == "fr") {
                if (has && std::fmod(std::fabs(v), 360.0) != 0)
                    m_rotated = true;
            } else if (name == "p") {
                m_drawing = has ? int(std::max(0.0, std::min(v, 64.0))) : 0;
            } else {
                continue; // colours, alpha, karaoke, alignment, ...: nothing drawn larger
            }
            m_key.Add(tag, int(name.size()));
            m_key.Add(v);
        }
    }

    // Bounds the numbers of drawing commands in [from, to), the x and y of each point in turn
    // multiplied by the given scales; returns the extent drawn, in script pixels.
    void DrawingNumbers(int from, int to, double scaleX, double scaleY, double* width, double* height)
    {
        const double limitX = L::kMaxDrawingPictures * m_grid.w;
        const double limitY = L::kMaxDrawingPictures * m_grid.h;
        double minX = 0, maxX = 0, minY = 0, maxY = 0;
        bool any = false;
        bool isX = true;
        int i = from;
        while (i < to) {
            const char c = m_s[i];
            if (std::isalpha(static_cast<unsigned char>(c))) {
                isX = true; // a command starts a new point
                ++i;
                continue;
            }
            double v = 0;
            int numberFrom = i;
            const int end = ReadNumber(m_s, i, to, &v, &numberFrom);
            if (end == i) {
                ++i;
                continue;
            }
            const double scale = isX ? scaleX : scaleY;
            const double limit = isX ? limitX : limitY;
            double scaled = v * scale;
            if (std::fabs(scaled) > limit && scale > 0) {
                const double bound = (scaled < 0 ? -limit : limit) / scale;
                Replace(numberFrom, end, bound);
                scaled = bound * scale;
            }
            if (isX) {
                minX = any ? std::min(minX, scaled) : scaled;
                maxX = any ? std::max(maxX, scaled) : scaled;
            } else {
                minY = any ? std::min(minY, scaled) : scaled;
                maxY = any ? std::max(maxY, scaled) : scaled;
                any = true;
            }
            isX = !isX;
            i = end;
        }
        *width = maxX - minX;
        *height = maxY - minY;
    }

    // A drawing's commands in [from, to) (between override blocks while \p is on).
    void Drawing(int from, int to)
    {
        const double unit = std::pow(2.0, m_drawing - 1);
        double w = 0;
        double h = 0;
        DrawingNumbers(from, to, m_sx / 100 / unit, m_sy / 100 / unit, &w, &h);
        m_key.Add(m_s + from, std::min(to - from, 256));
        m_key.Add(double(to - from));
        if (!Box(w, h))
            CutAt(from, to);
    }

    // The arguments of \clip or \iclip: four numbers, or an optional scale and a drawing.
    void Clip(int from, int to)
    {
        int drawingFrom = from;
        double scale = 1;
        bool letters = false;
        for (int k = from; k < to && !letters; ++k)
            letters = std::isalpha(static_cast<unsigned char>(m_s[k]));
        if (!letters)
            return; // a rectangle: it only bounds what is drawn
        const void* comma = std::memchr(m_s + from, ',', size_t(to - from));
        if (comma) {
            double v = 1;
            ReadNumber(m_s, from, int(static_cast<const char*>(comma) - m_s), &v);
            scale = std::max(1.0, std::min(v, 64.0));
            drawingFrom = int(static_cast<const char*>(comma) - m_s) + 1;
        }
        const double unit = std::pow(2.0, scale - 1);
        double w = 0;
        double h = 0;
        DrawingNumbers(drawingFrom, to, 1 / unit, 1 / unit, &w, &h);
    }

    // An HTML-like tag of the plain-text formats, [from, to); a font size is bounded like \fs.
    void Markup(int from, int to)
    {
        if (!StartsWithNoCase(m_s, from, to, "<font"))
            return;
        for (int k = from + 5; k + 4 <= to; ++k) {
            if (!StartsWithNoCase(m_s, k, to, "size"))
                continue;
            int i = k + 4;
            while (i < to && (m_s[i] == '=' || m_s[i] == '"' || m_s[i] == '\'' || IsSpace(m_s[i])))
                ++i;
            double v = 0;
            int numberFrom = i;
            const int end = ReadNumber(m_s, i, to, &v, &numberFrom);
            if (end > i) {
                const double limit = MaxFontSize(m_grid, m_sx, m_sy);
                m_fs = v > 0 ? Bounded(v, numberFrom, end, -1e300, limit) : m_fs;
                m_key.Add(v);
            }
            return;
        }
    }

    const char* m_s;
    Grid m_grid;
    Style m_style;
    const StyleTable* m_styles;
    std::vector<Edit>* m_edits;
    bool m_markup;
    double m_fs = 18;
    double m_sx = 100;
    double m_sy = 100;
    double m_fsp = 0;
    double m_bord = 0;
    double m_blur = 0;
    bool m_rotated = false;
    int m_drawing = 0;
    double m_area = 0;
    double m_lineW = 0;
    double m_lineH = 0;
    double m_lineEdge = 0;
    int m_glyphs = 0;
    bool m_cut = false;
    Hash m_key;
};

// An event or cue as the renderer places it in time, and what it draws.
struct Event
{
    qint64 start = 0;
    qint64 end = 0;
    double pictures = 0;
    quint64 key = 0;
    int from = 0; // its lines, to be left out whole
    int to = 0;
};

// A line of the text: [from, to), the next line at `next`.
struct Line
{
    int from;
    int to;
    int next;
};

// The lines as the renderer splits them (at CR or LF), one at a time.
class Lines
{
public:
    Lines(const char* s, int n)
        : m_s(s)
        , m_n(n)
    {
    }
    bool Next(Line* line)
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

private:
    const char* m_s;
    int m_n;
    int m_at = 0;
};

enum class Section { None, Info, Styles, Events, Fonts, Other };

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

// The grid the renderer takes from the header values.
Grid GridOf(qint64 x, qint64 y)
{
    if (x <= 0 && y <= 0) {
        x = 384;
        y = 288;
    } else if (y <= 0) {
        y = x == 1280 ? 1024 : std::max<qint64>(1, x * 3 / 4);
    } else if (x <= 0) {
        x = y == 1024 ? 1280 : std::max<qint64>(1, y * 4 / 3);
    }
    Grid g;
    g.h = double(y);
    g.w = std::max(double(x), g.h);
    return g;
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

// Reads an ASS/SSA script: the header values, styles and events as the renderer reads them.
// Adds the changes to *edits and the events to *events.
void ScanAss(const QByteArray& text, std::vector<Edit>* edits, std::vector<Event>* events)
{
    const char* s = text.constData();
    const int n = text.size();

    // First pass: the grid. Only the exact keys inside [Script Info] count, the last one wins;
    // where a value could be read more than one way, the smallest grid is taken.
    std::vector<qint64> xs{0};
    std::vector<qint64> ys{0};
    {
        Section section = Section::None;
        bool ssa = false;
        Lines lines(s, n);
        Line line;
        while (lines.Next(&line)) {
            const int from = ContentStart(s, line);
            const Section started = SectionOf(s, from, line.to, &ssa);
            if (started != Section::None) {
                section = started;
                continue;
            }
            if (section != Section::Info)
                continue;
            if (StartsWith(s, from, line.to, "PlayResX:")) {
                xs.clear();
                PlayRes(s, from + 9, line.to, &xs);
            } else if (StartsWith(s, from, line.to, "PlayResY:")) {
                ys.clear();
                PlayRes(s, from + 9, line.to, &ys);
            }
        }
    }
    Grid grid;
    bool first = true;
    for (qint64 x : xs) {
        for (qint64 y : ys) {
            const Grid g = GridOf(x, y);
            if (first || g.h < grid.h || (g.h == grid.h && g.w < grid.w))
                grid = g;
            first = false;
        }
    }

    // Second pass: styles and events in file order.
    Section section = Section::None;
    bool ssa = false;
    bool ssaSeen = false;
    std::vector<QByteArray> styleFormat;
    std::vector<QByteArray> eventFormat;
    StyleTable styles;
    Style defaultStyle;
    bool haveDefault = false;
    int styleCount = 0;
    Lines lines(s, n);
    Line line;
    while (lines.Next(&line)) {
        const int from = ContentStart(s, line);
        const Section started = SectionOf(s, from, line.to, &ssa);
        if (started != Section::None) {
            section = started;
            if (started == Section::Styles)
                ssaSeen = ssa;
            continue;
        }
        const bool dialogue = StartsWith(s, from, line.to, "Dialogue:");
        if (section == Section::Styles && !dialogue) {
            if (StartsWith(s, from, line.to, "Format:")) {
                styleFormat = FormatNames(s, from + 7, line.to);
                continue;
            }
            if (!StartsWith(s, from, line.to, "Style:"))
                continue;
            if (++styleCount > L::kMaxStyles) {
                edits->push_back({line.from, line.next, QByteArray()});
                continue;
            }
            const std::vector<QByteArray> names = !styleFormat.empty() ? styleFormat
                : FormatNames(ssaSeen ? kSsaStyleFormat : kAssStyleFormat);
            Style st;
            std::string name;
            Token fields[6];
            bool has[6] = {false, false, false, false, false, false};
            enum { Fs, Sx, Sy, Sp, Outline, Shadow };
            int at = from + 6;
            for (const QByteArray& fieldName : names) {
                Token t;
                if (!NextToken(s, &at, line.to, &t))
                    break;
                int which = -1;
                if (fieldName == "name") {
                    int f = t.from;
                    while (f < t.to && s[f] == '*')
                        ++f;
                    name.assign(s + f, size_t(t.to - f));
                } else if (fieldName == "fontsize") {
                    which = Fs;
                } else if (fieldName == "scalex") {
                    which = Sx;
                } else if (fieldName == "scaley") {
                    which = Sy;
                } else if (fieldName == "spacing") {
                    which = Sp;
                } else if (fieldName == "outline") {
                    which = Outline;
                } else if (fieldName == "shadow") {
                    which = Shadow;
                } else if (fieldName == "angle") {
                    double v = 0;
                    ReadNumber(s, t.from, t.to, &v);
                    st.rotated = std::fmod(std::fabs(v), 360.0) != 0;
                }
                if (which >= 0) {
                    fields[which] = t;
                    has[which] = true;
                }
            }
            const auto value = [&](int which, double fallback, int* numberFrom, int* numberTo) {
                double v = fallback;
                *numberFrom = *numberTo = -1;
                if (has[which]) {
                    const int end = ReadNumber(s, fields[which].from, fields[which].to, &v, numberFrom);
                    *numberTo = end;
                    if (end == fields[which].from)
                        v = 0;
                }
                return v;
            };
            const auto bound = [&](double v, int numberFrom, int numberTo, double low, double high) {
                const double c = std::max(low, std::min(v, high));
                if (c != v && numberTo > numberFrom)
                    edits->push_back({numberFrom, numberTo, Number(c)});
                return c;
            };
            int a = 0, b = 0;
            // scales first, then the size against them, as \fscx/\fscy and \fs do
            const double fsRead = value(Fs, 18, &a, &b);
            const int fsFrom = a, fsTo = b;
            double v = value(Sx, 100, &a, &b);
            st.sx = std::max(0.0, bound(v, a, b, -1e300, MaxScale(grid, std::max(fsRead, 1.0), true)));
            v = value(Sy, 100, &a, &b);
            st.sy = std::max(0.0, bound(v, a, b, -1e300, MaxScale(grid, std::max(fsRead, 1.0), false)));
            st.fs = bound(fsRead, fsFrom, fsTo, -1e300, MaxFontSize(grid, st.sx, st.sy));
            v = value(Sp, 0, &a, &b);
            st.fsp = bound(v, a, b, -grid.MaxSpacing(), grid.MaxSpacing());
            v = value(Outline, 0, &a, &b);
            st.bord = std::max(0.0, bound(v, a, b, -1e300, grid.MaxBorder()));
            v = value(Shadow, 0, &a, &b);
            bound(v, a, b, -grid.MaxShadow(), grid.MaxShadow());
            styles[name] = st;
            if (!haveDefault || EqualsNoCase(name.data(), 0, int(name.size()), "Default")) {
                defaultStyle = st;
                haveDefault = true;
            }
            continue;
        }
        if (section == Section::Events && StartsWith(s, from, line.to, "Format:")) {
            eventFormat = FormatNames(s, from + 7, line.to);
            continue;
        }
        // libass loads events of [Events] only, but libVLC's own reader takes a Dialogue line
        // wherever it stands: every one is held to the bounds
        if (!dialogue)
            continue;
        const std::vector<QByteArray> names = !eventFormat.empty() ? eventFormat
            : FormatNames(ssaSeen ? kSsaEventFormat : kAssEventFormat);
        Event ev;
        ev.from = line.from;
        ev.to = line.next;
        qint64 endTime = 0;
        Style st = haveDefault ? defaultStyle : Style();
        int at = from + 9;
        while (at < line.to && IsBlank(s[at]))
            ++at;
        bool text = false;
        for (const QByteArray& fieldName : names) {
            if (fieldName == "text") {
                EventScan scan(s, grid, st, &styles, edits, false);
                scan.Scan(at, line.to);
                ev.pictures = scan.Pictures();
                ev.key = scan.Key();
                text = true;
                break;
            }
            Token t;
            if (!NextToken(s, &at, line.to, &t))
                break;
            if (fieldName == "start") {
                ev.start = AssTime(s, t.from, t.to);
            } else if (fieldName == "end") {
                endTime = AssTime(s, t.from, t.to);
            } else if (fieldName == "style") {
                int f = t.from;
                while (f < t.to && s[f] == '*')
                    ++f;
                std::string styleName(s + f, size_t(t.to - f));
                if (EqualsNoCase(styleName.data(), 0, int(styleName.size()), "Default"))
                    styleName = "Default";
                auto it = styles.find(styleName);
                if (it != styles.end())
                    st = it->second;
            }
        }
        if (!text)
            continue; // the renderer does not load it
        ev.end = endTime;
        ev.key ^= quint64(std::hash<std::string>()(std::to_string(st.fs) + std::to_string(st.sx) + std::to_string(st.sy)
                                                    + std::to_string(st.bord)));
        events->push_back(ev);
    }
}

// Reads a plain-text file (SubRip, WebVTT, ...): a timing line ("-->") starts a cue, its text
// runs to an empty line. Cues drawn by the engines as the ASS events they turn them into.
void ScanText(const QByteArray& text, std::vector<Edit>* edits, std::vector<Event>* events)
{
    const char* s = text.constData();
    const int n = text.size();
    const Grid grid; // the grid and style the engines give converted plain text
    Style base;
    base.fs = 16;
    base.bord = 1;
    std::unique_ptr<EventScan> cue;
    int previousFrom = -1; // the line before, when it is the cue's number
    bool previousNumber = false;
    bool firstLine = true;
    Lines lines(s, n);
    Line line;
    const auto closeCue = [&] {
        if (cue && !events->empty()) {
            events->back().pictures = cue->Pictures();
            events->back().key = cue->Key();
        }
        cue.reset();
    };
    while (lines.Next(&line)) {
        const void* arrowFound = nullptr;
        if (line.to - line.from >= 3) {
            const char* p = s + line.from;
            const char* end = s + line.to;
            while ((p = static_cast<const char*>(std::memchr(p, '-', size_t(end - p)))) && end - p >= 3) {
                if (p[1] == '-' && p[2] == '>') {
                    arrowFound = p;
                    break;
                }
                ++p;
            }
        }
        if (arrowFound) {
            closeCue();
            const int arrow = int(static_cast<const char*>(arrowFound) - s);
            Event ev;
            ev.start = TextTime(s, line.from, arrow);
            ev.end = TextTime(s, arrow + 3, line.to);
            if (ev.start < 0 || ev.end < 0)
                ev.start = ev.end = 0; // never shown
            ev.from = previousNumber ? previousFrom : line.from;
            ev.to = line.next;
            events->push_back(ev);
            cue.reset(new EventScan(s, grid, base, nullptr, edits, true));
            firstLine = true;
            previousNumber = false;
            continue;
        }
        int k = line.from;
        while (k < line.to && IsSpace(s[k]))
            ++k;
        if (k == line.to) {
            closeCue();
            previousNumber = false;
            continue;
        }
        if (cue) {
            if (!firstLine)
                cue->NewLine();
            firstLine = false;
            if (cue->Cut()) {
                edits->push_back({line.from, line.next, QByteArray()}); // the whole line, not an empty one
            } else {
                cue->Scan(line.from, line.to);
            }
            events->back().to = line.next;
            continue;
        }
        // a line outside a cue: perhaps the number of the next one
        int d = k;
        while (d < line.to && IsDigit(s[d]))
            ++d;
        previousNumber = d > k && d == line.to;
        previousFrom = line.from;
        if (!previousNumber) {
            EventScan single(s, grid, base, nullptr, edits, true);
            single.Scan(line.from, line.to);
        }
    }
    closeCue();
}

// Events shown at one moment within the bounds: in order of start, one that would pass them is
// left out. Returns the events left out.
std::vector<int> Crowded(const std::vector<Event>& events)
{
    std::vector<int> order;
    order.reserve(events.size());
    for (int k = 0; k < int(events.size()); ++k) {
        if (events[size_t(k)].end > events[size_t(k)].start)
            order.push_back(k);
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return events[size_t(a)].start < events[size_t(b)].start; });
    using Showing = std::pair<qint64, int>; // end, event
    std::priority_queue<Showing, std::vector<Showing>, std::greater<Showing>> showing;
    std::unordered_map<quint64, int> alike; // events shown per drawing
    double pictures = 0;
    std::vector<int> left;
    for (int k : order) {
        const Event& e = events[size_t(k)];
        while (!showing.empty() && showing.top().first <= e.start) {
            const Event& gone = events[size_t(showing.top().second)];
            if (--alike[gone.key] == 0) {
                alike.erase(gone.key);
                pictures -= gone.pictures;
            }
            showing.pop();
        }
        const bool counted = alike.count(e.key) > 0;
        if (int(showing.size()) >= L::kMaxEventsAtOnce
            || (!counted && pictures + e.pictures > L::kMaxPicturesAtOnce)) {
            left.push_back(k);
            continue;
        }
        if (!counted)
            pictures += e.pictures;
        ++alike[e.key];
        showing.push({e.end, k});
    }
    return left;
}

// Refuses the file: no text, and why in *reason.
QByteArray Refuse(QString* reason, const QString& why)
{
    if (reason)
        *reason = why;
    return QByteArray();
}

bool IsValidUtf8(const QByteArray& bytes)
{
    QTextCodec::ConverterState state;
    QTextCodec::codecForMib(106)->toUnicode(bytes.constData(), bytes.size(), &state);
    return state.invalidChars == 0 && state.remainingChars == 0;
}

bool LooksLikeAss(const QByteArray& text)
{
    const char* s = text.constData();
    Lines lines(s, text.size());
    Line line;
    bool ssa = false;
    while (lines.Next(&line)) {
        int from = line.from;
        while (from < line.to && IsBlank(s[from]))
            ++from;
        if (from < line.to && s[from] == '[' && SectionOf(s, from, line.to, &ssa) != Section::None)
            return true;
    }
    return false;
}

} // namespace

bool LooksLikeText(const QString& text)
{
    qint64 bad = 0;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if ((u < 0x20 && u != '\t' && u != '\n' && u != '\r' && u != '\f' && u != 0x1B) || u == 0x7F
            || (u >= 0x80 && u <= 0x9F) || u == 0xFFFD)
            ++bad;
    }
    // a stray byte or two is damage; a percent of them is not text
    return bad <= 8 || bad * 100 <= text.size();
}

QByteArray Sanitise(const QByteArray& utf8, const QString& suffix, QString* reason)
{
    if (reason)
        reason->clear();
    if (utf8.size() > kMaxSubtitleTextBytes)
        return Refuse(reason, QStringLiteral("its text is larger than %1 MB").arg(kMaxSubtitleTextBytes / (1024 * 1024)));
    // The engines are given valid UTF-8 without NUL bytes (the renderer ends the text at one)
    // and without a byte-order mark.
    QByteArray text = IsValidUtf8(utf8) ? utf8 : QTextCodec::codecForMib(106)->toUnicode(utf8).toUtf8();
    if (text.contains('\0'))
        text.replace(QByteArray(1, '\0'), QByteArray());
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);

    const QString kind = suffix.toLower();
    const bool ass = kind == QLatin1String("ass") || kind == QLatin1String("ssa") || LooksLikeAss(text);
    std::vector<Edit> edits;
    std::vector<Event> events;
    if (ass)
        ScanAss(text, &edits, &events);
    else
        ScanText(text, &edits, &events);
    if (events.size() > size_t(kMaxCues))
        return Refuse(reason, QStringLiteral("it holds more than %1 cues").arg(kMaxCues));

    for (int k : Crowded(events))
        edits.push_back({events[size_t(k)].from, events[size_t(k)].to, QByteArray()});
    if (edits.empty())
        return text;

    // Changes in order; one inside a line left out whole is dropped with it.
    std::stable_sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) {
        return a.from != b.from ? a.from < b.from : a.to > b.to;
    });
    QByteArray out;
    out.reserve(text.size());
    int at = 0;
    for (const Edit& e : edits) {
        if (e.from < at)
            continue;
        out.append(text.constData() + at, e.from - at);
        out.append(e.with);
        at = e.to;
    }
    out.append(text.constData() + at, text.size() - at);
    return out;
}

} // namespace SubtitleGuard
