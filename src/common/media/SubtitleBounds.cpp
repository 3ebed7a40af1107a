/*
 * Holds the cost of drawing a subtitle script down by collecting edits; the text itself is only
 * read. The grid comes first, since the limits on sizes, scales, borders and spacing are shares of
 * it. A style is bounded against that grid and gives an event scan its starting values. The scan
 * then walks the text, adding up line areas and hashing what it passes, and cuts the rest once a
 * limit would be passed. Crowded works on finished events, using their times, extents and keys to
 * choose which to leave out.
 */
#include "SubtitleBounds.h"
#include "SubtitleScript.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <queue>

namespace SubtitleBounds {

namespace L = SubtitleLimits;
using SubtitleEdits::Number;
using SubtitleScript::NextToken;
using SubtitleScript::ReadNumber;

// The grid the renderer takes from the header values.
Grid GridOf(qint64 x, qint64 y)
{
    if (x <= 0 && y <= 0) {
        x = 384;
        y = 288;
    } else if (y <= 0) {
        // A missing side is derived at 4:3, so a width of 640 gives a height of 480; 1280 pairs
        // with 1024 instead. The floor of 1 matters for a width of 1, where 3/4 truncates to 0 and
        // later divisions by the height would fail.
        y = x == 1280 ? 1024 : std::max<qint64>(1, x * 3 / 4);
    } else if (x <= 0) {
        x = y == 1024 ? 1280 : std::max<qint64>(1, y * 4 / 3);
    }
    Grid g;
    g.h = double(y);
    // A grid taller than wide is widened to a square: 300 by 600 becomes 600 by 600.
    g.w = std::max(double(x), g.h);
    return g;
}


// The largest font size a glyph of these scales may have.
double MaxFontSize(const Grid& g, double sx, double sy)
{
    double limit = g.MaxGlyph();
    // A scale of 200 halves the size allowed, while one below 100 leaves the limit at MaxGlyph.
    // Zero or negative scales are skipped, as they cannot be divided by.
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

// Works in two passes: the fields are first located in the order of the Format line, then bounded
// in a fixed order, because size and scales limit each other wherever they stand in the line. A
// line that runs out of values early leaves the remaining fields at their defaults.
Style BoundStyle(const char* s, int from, int to, const std::vector<QByteArray>& fields, const Grid& grid,
                 std::vector<Edit>* edits, std::string* name)
{
    Style st;
    SubtitleScript::Token field[6];
    bool has[6] = {false, false, false, false, false, false};
    enum { Fs, Sx, Sy, Sp, Outline, Shadow };
    int at = from;
    for (const QByteArray& fieldName : fields) {
        SubtitleScript::Token t;
        if (!NextToken(s, &at, to, &t))
            break;
        int which = -1;
        if (fieldName == "name") {
            // Leading asterisks are not part of the name stored.
            int f = t.from;
            while (f < t.to && s[f] == '*')
                ++f;
            name->assign(s + f, size_t(t.to - f));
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
            // Whole turns count as upright: 720 or -360 leaves the style unrotated.
            st.rotated = std::fmod(std::fabs(v), 360.0) != 0;
        }
        if (which >= 0) {
            field[which] = t;
            has[which] = true;
        }
    }
    // A field that is absent gives the fallback and positions of -1, so no edit can follow from
    // it. A field that is present but holds no number gives 0, not the fallback.
    const auto value = [&](int which, double fallback, int* numberFrom, int* numberTo) {
        double v = fallback;
        *numberFrom = *numberTo = -1;
        if (has[which]) {
            const int end = ReadNumber(s, field[which].from, field[which].to, &v, numberFrom);
            *numberTo = end;
            if (end == field[which].from)
                v = 0;
        }
        return v;
    };
    const auto bound = [&](double v, int numberFrom, int numberTo, double low, double high) {
        const double c = std::max(low, std::min(v, high));
        // An edit needs number text to replace; the clamped value is returned either way.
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
    // The size is checked against the scales already bounded. With G as MaxGlyph on a square grid,
    // a size of 2G at scale 100 first has its scales cut to 50, then its size cut to G.
    st.fs = bound(fsRead, fsFrom, fsTo, -1e300, MaxFontSize(grid, st.sx, st.sy));
    v = value(Sp, 0, &a, &b);
    st.fsp = bound(v, a, b, -grid.MaxSpacing(), grid.MaxSpacing());
    v = value(Outline, 0, &a, &b);
    st.bord = std::max(0.0, bound(v, a, b, -1e300, grid.MaxBorder()));
    v = value(Shadow, 0, &a, &b);
    // The result is dropped because Style keeps no shadow; the call is made for its edit alone.
    bound(v, a, b, -grid.MaxShadow(), grid.MaxShadow());
    return st;
}


// The text, style table and edit list are held by pointer and must outlive the scan.
EventScan::EventScan(const char* s, const Grid& grid, const Style& style, const StyleTable* styles,
                     std::vector<Edit>* edits, bool markup)
    : m_s(s)
    , m_grid(grid)
    , m_style(style)
    , m_styles(styles)
    , m_edits(edits)
    , m_markup(markup)
{
    Reset(style);
    // Reset covers only size, scales, spacing, border and blur, so rotation and wrapping are set
    // separately.
    m_rotated = style.rotated;
    m_wrap = grid.wrap;
}

// May be called several times for one event: the open line, area, glyph count and key carry over,
// and after a cut each later range is removed whole.
void EventScan::Scan(int from, int to)
{
    if (m_cut) {
        CutAt(from, to);
        return;
    }
    if (to - from > L::kMaxEventBytes) {
        int at = from + L::kMaxEventBytes;
        // UTF-8 continuation bytes have the form 10xxxxxx, so stepping back over them ends on the
        // first byte of a character, which is then removed whole.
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
            // The last search result is reused until the scan passes it, and `to` records that no
            // brace is left. Without this, text full of opening braces would be searched to its
            // end for each one.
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
            // The search starts after the current character, so an unclosed brace at i goes into
            // the drawing and the loop still advances.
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
            // A tag whose closing bracket is missing or 512 bytes or more away is measured as
            // ordinary text.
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
        // \h is taken as one glyph of two bytes; it is not passed as a space, so the line cannot
        // wrap at it.
        if (c == '\\' && i + 1 < to && m_s[i + 1] == 'h')
            len = 2;
        // A character truncated at the end of the range must not be hashed past it.
        len = std::min(len, to - i);
        if (!Glyph(u < 0x80 ? 0.6 : 1.0, c == ' ')) {
            CutAt(i, to);
            break;
        }
        m_key.Add(m_s + i, len);
        i += len;
    }
}

void EventScan::CutAt(int from, int to)
{
    // Set even when the range is empty, so that later ranges are still dropped.
    m_cut = true;
    if (to > from)
        m_edits->push_back({from, to, QByteArray()});
}

void EventScan::Reset(const Style& s)
{
    m_fs = s.fs;
    m_sx = s.sx;
    m_sy = s.sy;
    m_fsp = s.fsp;
    m_bord = s.bord;
    m_blur = s.blur;
}

double EventScan::LineArea(double w, double h) const
{
    if (w <= 0)
        return 0;
    // A rotated line is charged the largest upright box it can fill at any angle, (w + h)² / 2
    // with the edges added to both sides. At 100 by 20 without edges that is 7200 instead of 2000.
    const double e = m_lineEdge;
    if (m_rotated)
        return (w + h + 4 * e) * (w + h + 4 * e) / 2;
    return (w + 2 * e) * (h + 2 * e);
}

// Moves the open line into the total. Pictures() adds the open line itself, so no final break is
// needed before reading it.
void EventScan::BreakLine()
{
    m_area += LineArea(m_lineW, m_lineH);
    m_lineW = 0;
    m_lineH = 0;
    m_lineEdge = 0;
    m_spaceW = 0;
}

// A glyph (or drawing) of the given extent; false when the event would pass its bounds. The
// extent is what the renderer rasterizes and blurs: a line wider than the picture wraps at its
// last space as the renderer wraps it (unless wrapping is off, \q2), and each line counts with
// its borders and blur.
bool EventScan::Box(double w, double h, bool space)
{
    // Negative spacing can make a width negative; it counts as zero, so a glyph never shortens the
    // line.
    double lineW = m_lineW + std::max(0.0, w);
    const double lineH = std::max(m_lineH, h);
    const double edge = m_lineEdge;
    double area = m_area;
    double spaceW = m_spaceW;
    // Must be raised before the areas are computed, since LineArea reads it; a refused box puts
    // the old value back.
    m_lineEdge = std::max(m_lineEdge, m_bord + m_blur);
    // On a grid 384 wide, a line of 380 with its last space at 300 that gains 10 closes a line of
    // 300 and carries 90 over. A line without a space keeps growing until the line limit stops it.
    if (m_wrap && lineW > m_grid.w && spaceW > 0) {
        area += LineArea(spaceW, lineH);
        lineW -= spaceW;
        spaceW = 0;
    }
    if (++m_glyphs > L::kMaxEventGlyphs || lineW > L::kMaxLinePictures * m_grid.w
        || area + LineArea(lineW, lineH) > L::kMaxEventPictures * m_grid.Picture()) {
        m_lineEdge = edge;
        return false;
    }
    m_area = area;
    m_lineW = lineW;
    m_lineH = lineH;
    m_spaceW = space ? lineW : spaceW;
    return true;
}

bool EventScan::Glyph(double widthShare, bool space)
{
    // Spacing is added unscaled: size 20 at scale 50 with spacing 2 makes an ASCII glyph 20 * 0.5
    // * 0.6 + 2 = 8 wide.
    return Box(m_fs * m_sx / 100 * widthShare + m_fsp, m_fs * m_sy / 100, space);
}

// The value of a tag replaced by its bound.
void EventScan::Replace(int numberFrom, int numberTo, double bound)
{
    m_edits->push_back({numberFrom, numberTo, Number(bound)});
}

// Bounds a numeric tag value within [low, high]; returns the value in effect.
double EventScan::Bounded(double v, int numberFrom, int numberTo, double low, double high)
{
    if (v > high) {
        Replace(numberFrom, numberTo, high);
        // Returning the bound keeps the scan's measurements in step with the rewritten text.
        return high;
    }
    if (v < low) {
        Replace(numberFrom, numberTo, low);
        return low;
    }
    return v;
}

// Events shown at one moment within the bounds: in order of start, one that would pass them is
// left out. Returns the events left out.
std::vector<int> Crowded(const std::vector<Event>& events)
{
    std::vector<int> order;
    order.reserve(events.size());
    for (int k = 0; k < int(events.size()); ++k) {
        // Events that end at or before their start take no room and are not reported as left out.
        if (events[size_t(k)].end > events[size_t(k)].start)
            order.push_back(k);
    }
    // Stable, so among events with the same start the one earlier in the list gets its place
    // first.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return events[size_t(a)].start < events[size_t(b)].start; });
    using Showing = std::pair<qint64, int>; // end, event
    std::priority_queue<Showing, std::vector<Showing>, std::greater<Showing>> showing;
    std::unordered_map<quint64, int> alike; // events shown per drawing
    double pictures = 0;
    std::vector<int> left;
    for (int k : order) {
        const Event& e = events[size_t(k)];
        // The earliest end is on top of the queue. An event ending at 5000 has already gone for
        // one starting at 5000.
        while (!showing.empty() && showing.top().first <= e.start) {
            const Event& gone = events[size_t(showing.top().second)];
            // Events with the same key are charged once, by the first shown, and released with the
            // last. This relies on equal keys having equal extents.
            if (--alike[gone.key] == 0) {
                alike.erase(gone.key);
                pictures -= gone.pictures;
            }
            showing.pop();
        }
        const bool counted = alike.count(e.key) > 0;
        // The count limit applies to each event, even one drawn like another on show; only the
        // picture limit spares those.
        if (int(showing.size()) >= L::kMaxEventsAtOnce
            || (!counted && pictures + e.pictures > L::kMaxPicturesAtOnce)) {
            // An event left out is not queued, so it takes no room from later ones.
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

} // namespace SubtitleBounds
