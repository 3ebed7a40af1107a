#include "SubtitleBounds.h"
#include "SubtitleScript.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

// The bounds of an event's override tags, drawings, clips and markup.
namespace SubtitleBounds {

namespace L = SubtitleLimits;
using SubtitleScript::IsSpace;
using SubtitleScript::ReadNumber;
using SubtitleScript::StartsWithNoCase;

// One override block, [from, to) inside its braces.
void EventScan::Block(int from, int to)
{
    SubtitleScript::ReadOverrides(
        m_s, from, to, L::kMaxNestedAnimations, [this](const SubtitleScript::Tag& tag) { Override(tag); },
        [this, to](int tagFrom) { m_edits->push_back({tagFrom, to, QByteArray()}); }); // the rest of the block
}

// One override tag: its value bounded, and what it changes in the drawing taken in.
void EventScan::Override(const SubtitleScript::Tag& tag)
{
    const QByteArray name(tag.name);
    const int argFrom = tag.argFrom;
    const int argTo = tag.argTo;
    if (name == "clip" || name == "iclip") {
        if (tag.paren)
            Clip(tag.parenFrom, tag.closeAt);
        return;
    }
    if (name == "move" || name == "pos" || name == "org" || name == "fade" || name == "fad")
        return;
    if (name == "r") {
        const std::string styleName(m_s + argFrom, size_t(argTo - argFrom));
        auto it = m_styles ? m_styles->find(styleName) : StyleTable::const_iterator();
        Reset(m_styles && it != m_styles->end() ? it->second : m_style);
        m_key.Add("\\r", 2);
        m_key.Add(styleName.data(), int(styleName.size()));
        return;
    }
    if (name == "fn") {
        m_key.Add(m_s + argFrom, argTo - argFrom);
        return;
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
    } else if (name == "q") {
        m_wrap = has ? int(v) != 2 : m_grid.wrap;
        return;
    } else if (name == "p") {
        m_drawing = has ? int(std::max(0.0, std::min(v, 64.0))) : 0;
    } else {
        return; // colours, alpha, karaoke, alignment, ...: nothing drawn larger
    }
    m_key.Add(tag.name, int(name.size()));
    m_key.Add(v);
}

// The extent drawn by the drawing commands in [from, to), in script pixels: the x and y of each
// point in turn multiplied by the given scales. With `bound`, points beyond
// kMaxDrawingPictures of the origin are brought to it.
void EventScan::DrawingNumbers(int from, int to, double scaleX, double scaleY, bool bound, double* width,
                               double* height)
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
        if (bound && std::fabs(scaled) > limit && scale > 0) {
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
void EventScan::Drawing(int from, int to)
{
    const double unit = std::pow(2.0, m_drawing - 1);
    double w = 0;
    double h = 0;
    const double sx = m_sx / 100 / unit;
    const double sy = m_sy / 100 / unit;
    m_key.Add(m_s + from, std::min(to - from, 256));
    m_key.Add(double(to - from));
    // The renderer rasterizes the whole outline, in or out of the picture: its extent counts
    // as it is. Only a drawing beyond the event's extent has its points brought within
    // kMaxDrawingPictures of its origin, and is left out when even that is too much.
    DrawingNumbers(from, to, sx, sy, false, &w, &h);
    if (Box(w, h))
        return;
    DrawingNumbers(from, to, sx, sy, true, &w, &h);
    if (!Box(w, h))
        CutAt(from, to);
}

// The arguments of \clip or \iclip: four numbers, or an optional scale and a drawing.
void EventScan::Clip(int from, int to)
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
    DrawingNumbers(drawingFrom, to, 1 / unit, 1 / unit, true, &w, &h);
}

// An HTML-like tag of the plain-text formats, [from, to); a font size is bounded like \fs.
void EventScan::Markup(int from, int to)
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

} // namespace SubtitleBounds
