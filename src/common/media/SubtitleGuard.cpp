#include "SubtitleGuard.h"

#include <QHash>
#include <QStringList>
#include <QTextCodec>
#include <QVector>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <queue>
#include <vector>

namespace SubtitleGuard {

namespace {

// Styles kept of one file (the readers look a style up among all of them for every event).
constexpr int kMaxStyles = 1000;

// The script's own pixel grid (PlayResX/PlayResY): the engines scale it to the picture, so a
// limit in these units is a limit relative to the picture.
struct Grid {
    double x = 384;
    double y = 288;
};

// Limits on the grid, the same for a Style line and for the override tags of an event.
double ScaleLimit(const Grid& grid, double fontSize)
{
    return std::min(10000.0, grid.y * 100.0 / std::max(1.0, fontSize));
}

double SpacingLimit(const Grid& grid)
{
    return grid.y / 4;
}

double BorderLimit(const Grid& grid)
{
    return std::max(4.0, grid.y / 10);
}

// The sizes a style starts an event with.
struct Sizes {
    double fontSize = 16; // the size the engines give plain-text subtitles on the default grid
    double scaleX = 100;
    double scaleY = 100;
    double spacing = 0;
    bool rotated = false;
};

// Parses a number at s[i] (sign, digits, one decimal point). Returns its length, 0 for none.
int ParseNumber(const QString& s, int i, double* value)
{
    const int n = s.size();
    int j = i;
    if (j < n && (s.at(j) == QLatin1Char('-') || s.at(j) == QLatin1Char('+')))
        ++j;
    const int digitsFrom = j;
    bool point = false;
    while (j < n && (s.at(j).isDigit() || (!point && s.at(j) == QLatin1Char('.')))) {
        if (s.at(j) == QLatin1Char('.'))
            point = true;
        ++j;
    }
    if (j == digitsFrom || (j == digitsFrom + 1 && point))
        return 0;
    bool ok = false;
    *value = s.mid(i, j - i).toDouble(&ok);
    if (!ok || !std::isfinite(*value))
        *value = 0;
    return j - i;
}

QString Number(double v)
{
    if (std::fabs(v - std::round(v)) < 1e-9)
        return QString::number(qint64(std::round(v)));
    return QString::number(v, 'f', 2);
}

// Media time of "H:MM:SS.cc", "MM:SS.mmm" or "HH:MM:SS,mmm" in milliseconds; -1 when not a time.
qint64 ParseTime(const QString& text)
{
    const QString t = text.trimmed();
    qint64 parts[3] = {0, 0, 0};
    int count = 0;
    int i = 0;
    const int n = t.size();
    while (i < n && count < 3) {
        int j = i;
        qint64 v = 0;
        while (j < n && t.at(j).isDigit() && j - i < 9)
            v = v * 10 + t.at(j++).digitValue();
        if (j == i)
            return -1;
        parts[count++] = v;
        i = j;
        if (i < n && t.at(i) == QLatin1Char(':'))
            ++i;
        else
            break;
    }
    if (count < 2)
        return -1;
    qint64 ms = 0;
    if (i < n && (t.at(i) == QLatin1Char('.') || t.at(i) == QLatin1Char(','))) {
        ++i;
        qint64 scale = 100;
        while (i < n && t.at(i).isDigit()) {
            ms += t.at(i++).digitValue() * scale;
            scale /= 10;
        }
    }
    const qint64 seconds = count == 3 ? parts[0] * 3600 + parts[1] * 60 + parts[2] : parts[0] * 60 + parts[1];
    return seconds * 1000 + ms;
}

// The text of one event (or one plain-text cue, line by line) made harmless: override values
// clamped, and the text cut where its extent would pass the picture budget or where a line or
// the cue has too many characters or lines.
class EventText
{
public:
    EventText(const Grid& grid, const Sizes& style, const QHash<QString, Sizes>* styles)
        : m_grid(grid)
        , m_style(style)
        , m_styles(styles)
        , m_budget(double(kMaxEventPictures) * grid.x * grid.y)
    {
        Reset(style);
        m_rotated = style.rotated;
    }

    bool Cut() const { return m_cut || m_lines >= kMaxLinesPerCue; }
    // A line break between the lines of a plain-text cue.
    void NewLine() { BreakLine(); }

    // Sanitises text; assText: the Text field of an event (\N breaks lines, drawings exist).
    QString Take(const QString& text, bool assText)
    {
        QString out;
        const int n = text.size();
        int i = 0;
        while (i < n && !Cut()) {
            const QChar c = text.at(i);
            if (c == QLatin1Char('{')) {
                int j = text.indexOf(QLatin1Char('}'), i + 1);
                const bool closed = j >= 0;
                if (!closed)
                    j = n;
                bool keep = true;
                const QString block = Block(text.mid(i + 1, j - i - 1), &keep);
                if (keep)
                    out += QLatin1Char('{') + block + (closed ? QStringLiteral("}") : QString());
                i = closed ? j + 1 : n;
                continue;
            }
            if (assText && c == QLatin1Char('\\') && i + 1 < n
                && (text.at(i + 1) == QLatin1Char('N') || text.at(i + 1) == QLatin1Char('n'))) {
                BreakLine();
                if (Cut())
                    break;
                out += text.mid(i, 2);
                i += 2;
                continue;
            }
            if (!assText && c == QLatin1Char('<')) {
                int j = text.indexOf(QLatin1Char('>'), i + 1);
                if (j > i && j - i < 512) {
                    out += HtmlTag(text.mid(i, j - i + 1));
                    i = j + 1;
                    continue;
                }
            }
            if (assText && m_drawing > 0) {
                int j = text.indexOf(QLatin1Char('{'), i);
                if (j < 0)
                    j = n;
                const QString drawing = Drawing(text.mid(i, j - i));
                if (Cut())
                    break;
                out += drawing;
                i = j;
                continue;
            }
            int len = 1;
            if (c.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate())
                len = 2;
            if (assText && c == QLatin1Char('\\') && i + 1 < n && text.at(i + 1) == QLatin1Char('h'))
                len = 2;
            if (m_lineChars < kMaxLineChars) {
                if (!Fits(m_fs * m_sx / 100.0 + m_fsp, m_fs * m_sy / 100.0)) {
                    m_cut = true;
                    break;
                }
                out += c;
                if (len == 2)
                    out += text.at(i + 1);
                ++m_lineChars;
            }
            i += len;
        }
        return out;
    }

private:
    void Reset(const Sizes& s)
    {
        m_fs = s.fontSize;
        m_sx = s.scaleX;
        m_sy = s.scaleY;
        m_fsp = s.spacing;
    }

    void BreakLine()
    {
        m_maxW = std::max(m_maxW, m_lineW);
        m_sumH += std::max(m_lineH, m_fs * m_sy / 100.0);
        m_lineW = 0;
        m_lineH = 0;
        m_lineChars = 0;
        ++m_lines;
    }

    // Takes a glyph (or drawing) of the extent given when the event still fits the budget.
    bool Fits(double w, double h)
    {
        const double lineW = m_lineW + std::max(0.0, w);
        const double lineH = std::max(m_lineH, h);
        const double width = std::max(m_maxW, lineW);
        const double height = m_sumH + lineH;
        // A turned event covers the square of its diagonal, as far as its bounds go.
        const double area = m_rotated ? (width + height) * (width + height) : width * height;
        if (area > m_budget)
            return false;
        m_lineW = lineW;
        m_lineH = lineH;
        return true;
    }

    // One override block; *keep is false when it is dropped whole (nested too deep).
    QString Block(const QString& block, bool* keep)
    {
        int depth = 0;
        for (const QChar ch : block) {
            if (ch == QLatin1Char('('))
                depth = depth + 1;
            else if (ch == QLatin1Char(')'))
                depth = std::max(0, depth - 1);
            if (depth > 2) {
                *keep = false;
                return QString();
            }
        }
        QString out;
        const int n = block.size();
        // The size tag of the frame-based plain-text format ({s:NN}).
        if (n > 2 && (block.startsWith(QLatin1String("s:")) || block.startsWith(QLatin1String("S:")))) {
            double v = 0;
            const int len = ParseNumber(block, 2, &v);
            if (len > 0) {
                const double c = std::max(0.0, std::min(v, m_grid.y));
                m_fs = c;
                return block.left(2) + Number(c) + block.mid(2 + len);
            }
        }
        int i = 0;
        while (i < n) {
            const QChar c = block.at(i);
            if (c != QLatin1Char('\\')) {
                out += c;
                ++i;
                continue;
            }
            int j = i + 1;
            while (j < n && block.at(j).isLetter())
                ++j;
            const QString name = block.mid(i + 1, j - i - 1);
            if (name.startsWith(QLatin1Char('r'))) {
                // \r or \rStyle: back to the event's style or the named one
                int k = j;
                while (k < n && block.at(k) != QLatin1Char('\\') && block.at(k) != QLatin1Char(')'))
                    ++k;
                const QString styleName = block.mid(i + 2, k - i - 2).trimmed();
                Reset(m_styles && m_styles->contains(styleName) ? m_styles->value(styleName) : m_style);
                out += block.mid(i, k - i);
                i = k;
                continue;
            }
            if (name.startsWith(QLatin1String("fn"))) {
                int k = j;
                while (k < n && block.at(k) != QLatin1Char('\\'))
                    ++k;
                out += block.mid(i, k - i);
                i = k;
                continue;
            }
            double v = 0;
            const int len = ParseNumber(block, j, &v);
            const QString head = block.mid(i, j - i);
            const bool signed_ = len > 0 && (block.at(j) == QLatin1Char('+') || block.at(j) == QLatin1Char('-'));
            QString value = block.mid(j, len);
            // The tag's value within [low, high]; a value given outside is written as the limit.
            const auto clampValue = [&](double low, double high) {
                const double c = std::max(low, std::min(v, high));
                if (len > 0 && c != v)
                    value = Number(c);
                return c;
            };
            bool drop = false;
            if (name == QLatin1String("fs")) {
                if (len == 0) {
                    m_fs = m_style.fontSize;
                } else if (signed_) {
                    drop = true; // a relative size step: left out
                } else {
                    double c = std::max(0.0, std::min(v, m_grid.y));
                    const double s = std::max(m_sx, m_sy);
                    if (c * s / 100.0 > m_grid.y)
                        c = m_grid.y * 100.0 / s;
                    m_fs = c;
                    if (c != v)
                        value = Number(c);
                }
            } else if (name == QLatin1String("fscx") || name == QLatin1String("fscy")) {
                double& target = name == QLatin1String("fscx") ? m_sx : m_sy;
                if (len == 0) {
                    target = name == QLatin1String("fscx") ? m_style.scaleX : m_style.scaleY;
                } else {
                    target = clampValue(0.0, ScaleLimit(m_grid, m_fs));
                }
            } else if (name == QLatin1String("fsp")) {
                if (len > 0)
                    m_fsp = clampValue(-SpacingLimit(m_grid), SpacingLimit(m_grid));
            } else if (name == QLatin1String("bord") || name == QLatin1String("xbord") || name == QLatin1String("ybord")
                       || name == QLatin1String("shad")) {
                clampValue(0.0, BorderLimit(m_grid));
            } else if (name == QLatin1String("xshad") || name == QLatin1String("yshad")) {
                clampValue(-BorderLimit(m_grid), BorderLimit(m_grid));
            } else if (name == QLatin1String("blur")) {
                clampValue(0.0, std::max(10.0, m_grid.y / 20));
            } else if (name == QLatin1String("be")) {
                clampValue(0.0, 20.0);
            } else if (name == QLatin1String("fax") || name == QLatin1String("fay")) {
                clampValue(-2.0, 2.0);
            } else if (name == QLatin1String("frx") || name == QLatin1String("fry") || name == QLatin1String("frz")
                       || name == QLatin1String("fr")) {
                if (len > 0 && std::fmod(std::fabs(v), 360.0) != 0)
                    m_rotated = true;
            } else if (name == QLatin1String("p")) {
                const double c = std::max(0.0, std::min(std::floor(v), 8.0));
                m_drawing = int(c);
                if (len > 0 && c != v)
                    value = Number(c);
            }
            if (!drop)
                out += head + value;
            i = j + len;
        }
        return out;
    }

    // The commands of a drawing: coordinates clamped so that the drawing, at the scale in force,
    // stays within two pictures each way; its extent is taken like a glyph's.
    QString Drawing(const QString& drawing)
    {
        const double unit = std::pow(2.0, m_drawing - 1);
        const double scale = std::max(1.0, std::max(m_sx, m_sy)) / 100.0;
        const double limit = 2.0 * std::max(m_grid.x, m_grid.y) * unit / scale;
        double minX = 0, maxX = 0, minY = 0, maxY = 0;
        bool any = false;
        bool isX = true;
        QString out;
        const int n = drawing.size();
        int i = 0;
        while (i < n) {
            const QChar c = drawing.at(i);
            if (c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('+') || c == QLatin1Char('.')) {
                double v = 0;
                const int len = ParseNumber(drawing, i, &v);
                if (len > 0) {
                    const double clamped = std::max(-limit, std::min(v, limit));
                    out += clamped != v ? Number(clamped) : drawing.mid(i, len);
                    if (!any) {
                        minX = maxX = isX ? clamped : 0;
                        minY = maxY = isX ? 0 : clamped;
                        any = true;
                    }
                    if (isX) {
                        minX = std::min(minX, clamped);
                        maxX = std::max(maxX, clamped);
                    } else {
                        minY = std::min(minY, clamped);
                        maxY = std::max(maxY, clamped);
                    }
                    isX = !isX;
                    i += len;
                    continue;
                }
            }
            out += c;
            ++i;
        }
        if (any && !Fits((maxX - minX) / unit * m_sx / 100.0, (maxY - minY) / unit * m_sy / 100.0)) {
            m_cut = true;
            return QString();
        }
        return out;
    }

    // An HTML-like tag of the plain-text formats; a font size is clamped like \fs.
    QString HtmlTag(const QString& tag)
    {
        const int at = tag.indexOf(QLatin1String("size"), 0, Qt::CaseInsensitive);
        if (at < 0 || !tag.startsWith(QLatin1String("<font"), Qt::CaseInsensitive))
            return tag;
        int i = at + 4;
        while (i < tag.size() && (tag.at(i) == QLatin1Char('=') || tag.at(i) == QLatin1Char('"')
                                  || tag.at(i) == QLatin1Char('\'') || tag.at(i).isSpace()))
            ++i;
        double v = 0;
        const int len = ParseNumber(tag, i, &v);
        if (len == 0)
            return tag;
        const double limit = std::min(m_grid.y, 100.0);
        const double c = std::max(0.0, std::min(v, limit));
        m_fs = c;
        return c == v ? tag : tag.left(i) + Number(c) + tag.mid(i + len);
    }

    Grid m_grid;
    Sizes m_style;
    const QHash<QString, Sizes>* m_styles;
    double m_budget;
    double m_fs = 16;
    double m_sx = 100;
    double m_sy = 100;
    double m_fsp = 0;
    bool m_rotated = false;
    int m_drawing = 0;
    // extent so far, in script pixels
    double m_maxW = 0;
    double m_sumH = 0;
    double m_lineW = 0;
    double m_lineH = 0;
    int m_lineChars = 0;
    int m_lines = 0;
    bool m_cut = false;
};

QStringList SplitFields(const QString& text, int count)
{
    QStringList fields;
    int from = 0;
    for (int k = 0; k + 1 < count; ++k) {
        const int comma = text.indexOf(QLatin1Char(','), from);
        if (comma < 0)
            break;
        fields << text.mid(from, comma - from);
        from = comma + 1;
    }
    fields << text.mid(from);
    return fields;
}

QStringList FormatNames(const QString& value)
{
    QStringList names;
    for (const QString& part : value.split(QLatin1Char(',')))
        names << part.trimmed().toLower();
    return names;
}

struct Cue {
    qint64 start = -1;
    qint64 end = -1;
    QVector<int> lines; // indices of the output lines that belong to it
};

bool StartsWithKey(const QString& line, const char* key)
{
    return line.startsWith(QLatin1String(key), Qt::CaseInsensitive);
}

// Refuses the file: no text, and why in *reason.
QByteArray Refuse(QString* reason, const QString& why)
{
    if (reason)
        *reason = why;
    return QByteArray();
}

} // namespace

QByteArray Sanitise(const QByteArray& utf8, const QString& suffix, QString* reason)
{
    if (reason)
        reason->clear();
    if (utf8.size() > kMaxSubtitleTextBytes) {
        return Refuse(reason, QStringLiteral("its text is larger than %1 MB").arg(kMaxSubtitleTextBytes / (1024 * 1024)));
    }
    // Invalid UTF-8 becomes U+FFFD here; NUL and other control characters are dropped.
    QString text = QTextCodec::codecForMib(106)->toUnicode(utf8); // the whole array, NUL bytes too
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    const auto control = [](QChar c) {
        const ushort u = c.unicode();
        return u < 0x20 && u != '\t' && u != '\n' && u != '\r';
    };
    if (std::any_of(text.cbegin(), text.cend(), control))
        text.truncate(int(std::remove_if(text.begin(), text.end(), control) - text.begin()));
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = text.split(QLatin1Char('\n'));

    // First look: the kind of text, its grid and its number of cues.
    const QString kind = suffix.toLower();
    bool ass = kind == QLatin1String("ass") || kind == QLatin1String("ssa");
    Grid grid;
    double resX = 0;
    double resY = 0;
    int cueCount = 0;
    for (const QString& line : lines) {
        if (StartsWithKey(line, "dialogue:") || line.contains(QLatin1String("-->")))
            ++cueCount;
        if (line.startsWith(QLatin1Char('['))) {
            const QString section = line.trimmed().toLower();
            if (section == QLatin1String("[script info]") || section == QLatin1String("[v4+ styles]")
                || section == QLatin1String("[v4 styles]") || section == QLatin1String("[events]"))
                ass = true;
        }
        double v = 0;
        if (StartsWithKey(line, "playresx:") && ParseNumber(line.mid(9).trimmed(), 0, &v) > 0 && v >= 1)
            resX = std::min(v, 100000.0);
        if (StartsWithKey(line, "playresy:") && ParseNumber(line.mid(9).trimmed(), 0, &v) > 0 && v >= 1)
            resY = std::min(v, 100000.0);
    }
    if (cueCount > kMaxCues) {
        return Refuse(reason, QStringLiteral("it holds more than %1 cues").arg(kMaxCues));
    }
    if (lines.size() > 8 * kMaxCues) {
        return Refuse(reason, QStringLiteral("it holds more than %1 lines").arg(8 * kMaxCues));
    }
    if (resX > 0 && resY > 0) {
        grid.x = resX;
        grid.y = resY;
    } else if (resY > 0) {
        grid.y = resY;
        grid.x = resY * 4 / 3;
    } else if (resX > 0) {
        grid.x = resX;
        grid.y = resX * 3 / 4;
    }

    QStringList out;
    out.reserve(lines.size());
    std::vector<Cue> cues;

    if (ass) {
        QString section;
        QStringList styleFormat;
        QStringList eventFormat;
        QHash<QString, Sizes> styles;
        int styleLines = 0;
        const QStringList plusStyles = FormatNames(QStringLiteral(
            "Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, Bold, Italic, "
            "Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, Shadow, Alignment, "
            "MarginL, MarginR, MarginV, Encoding"));
        const QStringList oldStyles = FormatNames(QStringLiteral(
            "Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, TertiaryColour, BackColour, Bold, Italic, "
            "BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, AlphaLevel, Encoding"));
        const QStringList defaultEvents =
            FormatNames(QStringLiteral("Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text"));
        for (const QString& raw : lines) {
            QString line = raw.left(kMaxEventChars);
            if (line.startsWith(QLatin1Char('['))) {
                section = line.trimmed().toLower();
                out << line;
                continue;
            }
            const bool inStyles = section == QLatin1String("[v4+ styles]") || section == QLatin1String("[v4 styles]");
            if (StartsWithKey(line, "format:")) {
                if (inStyles) {
                    styleFormat = FormatNames(line.mid(7));
                } else if (section == QLatin1String("[events]")) {
                    eventFormat = FormatNames(line.mid(7));
                    // The readers place the text differently in an unusual order: the usual one
                    // is given instead, so that the text checked is the text drawn.
                    if (eventFormat.size() != defaultEvents.size() || eventFormat.last() != QLatin1String("text")) {
                        eventFormat = defaultEvents;
                        line = QStringLiteral("Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, "
                                              "Effect, Text");
                    }
                }
                out << line;
                continue;
            }
            if (StartsWithKey(line, "style:")) {
                if (styleLines >= kMaxStyles)
                    continue; // beyond any real file: left out
                const QStringList names = !styleFormat.isEmpty() ? styleFormat
                    : section == QLatin1String("[v4 styles]")     ? oldStyles
                                                                  : plusStyles;
                QStringList fields = SplitFields(line.mid(6), names.size());
                const auto field = [&](const char* name) { return int(names.indexOf(QLatin1String(name))); };
                const auto value = [&](int at, double fallback) {
                    double v = fallback;
                    if (at >= 0 && at < fields.size())
                        ParseNumber(fields.at(at).trimmed(), 0, &v);
                    return v;
                };
                const auto store = [&](int at, double original, double clamped) {
                    if (at >= 0 && at < fields.size() && clamped != original)
                        fields[at] = Number(clamped);
                };
                Sizes s;
                const int fsAt = field("fontsize");
                const int sxAt = field("scalex");
                const int syAt = field("scaley");
                const double fs = value(fsAt, 18);
                const double sx = value(sxAt, 100);
                const double sy = value(syAt, 100);
                s.fontSize = std::max(0.0, std::min(fs, grid.y));
                const double scaleLimit = ScaleLimit(grid, s.fontSize);
                s.scaleX = std::max(0.0, std::min(sx, scaleLimit));
                s.scaleY = std::max(0.0, std::min(sy, scaleLimit));
                store(fsAt, fs, s.fontSize);
                store(sxAt, sx, s.scaleX);
                store(syAt, sy, s.scaleY);
                const int spAt = field("spacing");
                const double sp = value(spAt, 0);
                s.spacing = std::max(-SpacingLimit(grid), std::min(sp, SpacingLimit(grid)));
                store(spAt, sp, s.spacing);
                for (const char* name : {"outline", "shadow"}) {
                    const int at = field(name);
                    const double v = value(at, 0);
                    store(at, v, std::max(0.0, std::min(v, BorderLimit(grid))));
                }
                s.rotated = std::fmod(std::fabs(value(field("angle"), 0)), 360.0) != 0;
                const QString name = fields.value(0).trimmed();
                if (!styles.contains(name))
                    styles.insert(name, s);
                ++styleLines;
                line = line.left(6) + fields.join(QLatin1Char(','));
                out << line;
                continue;
            }
            if (StartsWithKey(line, "dialogue:")) {
                const QStringList names = eventFormat.isEmpty() ? defaultEvents : eventFormat;
                QStringList fields = SplitFields(line.mid(9), names.size());
                const int textAt = names.indexOf(QLatin1String("text"));
                if (fields.size() != names.size() || textAt != names.size() - 1)
                    continue; // too few fields: not an event, left out
                QString styleName = fields.value(int(names.indexOf(QLatin1String("style")))).trimmed();
                if (styleName.startsWith(QLatin1Char('*')))
                    styleName.remove(0, 1);
                Sizes style;
                style.fontSize = std::min(18.0, grid.y);
                if (styles.contains(styleName))
                    style = styles.value(styleName);
                else if (styles.contains(QStringLiteral("Default")))
                    style = styles.value(QStringLiteral("Default"));
                EventText event(grid, style, &styles);
                fields[textAt] = event.Take(fields.at(textAt), true);
                Cue cue;
                cue.start = ParseTime(fields.value(int(names.indexOf(QLatin1String("start")))));
                cue.end = ParseTime(fields.value(int(names.indexOf(QLatin1String("end")))));
                cue.lines << out.size();
                cues.push_back(cue);
                out << line.left(9) + fields.join(QLatin1Char(','));
                continue;
            }
            out << line;
        }
    } else {
        // Plain-text formats: a timing line ("-->") starts a cue, its text runs to an empty line.
        std::unique_ptr<EventText> cue;
        bool firstLine = true;
        for (const QString& raw : lines) {
            if (raw.contains(QLatin1String("-->"))) {
                Cue c;
                const int arrow = raw.indexOf(QLatin1String("-->"));
                c.start = ParseTime(raw.left(arrow));
                c.end = ParseTime(raw.mid(arrow + 3).trimmed().section(QLatin1Char(' '), 0, 0));
                // the cue's number line before it goes with it
                if (!out.isEmpty() && !out.last().trimmed().isEmpty()) {
                    bool number = false;
                    out.last().trimmed().toLongLong(&number);
                    if (number)
                        c.lines << out.size() - 1;
                }
                c.lines << out.size();
                cues.push_back(c);
                out << raw.left(kMaxLineChars);
                cue.reset(new EventText(grid, Sizes(), nullptr));
                firstLine = true;
                continue;
            }
            if (raw.trimmed().isEmpty()) {
                cue.reset();
                out << raw.left(kMaxLineChars);
                continue;
            }
            if (cue) {
                if (!firstLine)
                    cue->NewLine();
                firstLine = false;
                if (cue->Cut())
                    continue; // lines beyond the cue's limits are left out
                cues.back().lines << out.size();
                out << cue->Take(raw.left(kMaxEventChars), false);
                continue;
            }
            EventText single(grid, Sizes(), nullptr);
            out << single.Take(raw.left(kMaxEventChars), false);
        }
    }

    // Events shown at once: in order of start, one that would make more than the limit is left out.
    std::vector<int> order;
    for (int k = 0; k < int(cues.size()); ++k) {
        if (cues[size_t(k)].start >= 0 && cues[size_t(k)].end > cues[size_t(k)].start)
            order.push_back(k);
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return cues[size_t(a)].start < cues[size_t(b)].start; });
    std::priority_queue<qint64, std::vector<qint64>, std::greater<qint64>> showing;
    QVector<bool> dropped(out.size(), false);
    for (int k : order) {
        const Cue& c = cues[size_t(k)];
        while (!showing.empty() && showing.top() <= c.start)
            showing.pop();
        if (int(showing.size()) >= kMaxEventsAtOnce) {
            for (int at : c.lines)
                dropped[at] = true;
            continue;
        }
        showing.push(c.end);
    }
    QStringList kept;
    kept.reserve(out.size());
    for (int k = 0; k < out.size(); ++k) {
        if (!dropped.at(k))
            kept << out.at(k);
    }
    return kept.join(QLatin1Char('\n')).toUtf8();
}

} // namespace SubtitleGuard
