#pragma once

#include "SubtitleEdits.h"
#include "SubtitleLimits.h"

#include <QtGlobal>

#include <string>
#include <unordered_map>
#include <vector>

namespace SubtitleScript {
struct Tag;
}

// The bounds of SubtitleLimits applied to what was read of a script (SubtitleScript): each value
// against the script's grid, each event's drawn extent, and the events shown at one moment.
// What is beyond them is added to a list of edits (SubtitleEdits).
namespace SubtitleBounds {

using SubtitleEdits::Edit;

// The script's grid and the bounds that follow from it.
struct Grid
{
    double w = 384; // PlayResX, never below the height (the glyphs scale with the height)
    double h = 288; // PlayResY
    bool wrap = true; // lines wrap at the picture's width (WrapStyle other than 2)

    double MaxGlyph() const { return SubtitleLimits::kMaxGlyphPictures * h; }
    double MaxBorder() const { return SubtitleLimits::kMaxBorderShare * h; }
    double MaxShadow() const { return SubtitleLimits::kMaxShadowShare * h; }
    double MaxBlur() const { return SubtitleLimits::kMaxBlurShare * h; }
    double MaxSpacing() const { return SubtitleLimits::kMaxSpacingShare * w; }
    double Picture() const { return w * h; }
};

// The grid the renderer takes from the header values.
Grid GridOf(qint64 x, qint64 y);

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

using StyleTable = std::unordered_map<std::string, Style>;

// The largest font size a glyph of these scales may have.
double MaxFontSize(const Grid& g, double sx, double sy);
// The largest scale a glyph of this font size may have (x: against the width).
double MaxScale(const Grid& g, double fs, bool x);

// The values of a Style line, [from, to) after "Style:", read in the order of `fields` (the
// lower-case names of its Format line); those beyond their bounds are added to *edits.
// *name is the style's name as events refer to it.
Style BoundStyle(const char* s, int from, int to, const std::vector<QByteArray>& fields, const Grid& grid,
                 std::vector<Edit>* edits, std::string* name);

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

// One event's text (an ASS event's Text field, or the lines of a plain-text cue): out-of-bound
// values are rewritten, its drawn extent is estimated, and it is cut where the extent or the
// glyph count would pass its bounds.
class EventScan
{
public:
    EventScan(const char* s, const Grid& grid, const Style& style, const StyleTable* styles, std::vector<Edit>* edits,
              bool markup);

    bool Cut() const { return m_cut; }
    // The extent drawn, in pictures.
    double Pictures() const { return (m_area + LineArea(m_lineW, m_lineH)) / m_grid.Picture(); }
    quint64 Key() const { return m_key.value; }
    // A line break between the lines of a plain-text cue.
    void NewLine() { BreakLine(); }
    // The text [from, to).
    void Scan(int from, int to);

private:
    void CutAt(int from, int to);
    void Reset(const Style& s);
    double LineArea(double w, double h) const;
    void BreakLine();
    bool Box(double w, double h, bool space = false);
    bool Glyph(double widthShare, bool space);
    void Replace(int numberFrom, int numberTo, double bound);
    double Bounded(double v, int numberFrom, int numberTo, double low, double high);

    // Override blocks, drawings and markup (SubtitleBoundsTags.cpp).
    void Block(int from, int to);
    void Override(const SubtitleScript::Tag& tag);
    void DrawingNumbers(int from, int to, double scaleX, double scaleY, bool bound, double* width, double* height);
    void Drawing(int from, int to);
    void Clip(int from, int to);
    void Markup(int from, int to);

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
    double m_spaceW = 0; // the line's width up to its last space, where it wraps
    bool m_wrap = true;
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

// Events shown at one moment within the bounds: in order of start, one that would pass them is
// left out. Returns the events left out.
std::vector<int> Crowded(const std::vector<Event>& events);

} // namespace SubtitleBounds
