#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <algorithm>
#include <cstring>
#include <vector>

// Reading a subtitle script the way its readers do: libass for ASS/SSA (its lines, sections,
// comma-separated fields, numbers, times and override tags) and the plain-text readers of
// FFmpeg and libVLC for timed text (cue times). Nothing here judges what was read; the bounds
// are applied in SubtitleBounds.
namespace SubtitleScript {

inline bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

inline bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

inline bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A number as the renderer reads it (white space, sign, digits with one point, an exponent).
// Returns where it ends: `from` when there is no number. *numberFrom is where its sign or first
// digit is (after the white space).
int ReadNumber(const char* s, int from, int end, double* value, int* numberFrom = nullptr);

// An integer as C's %d reads it; false when there is none. Kept within +-1e12.
bool ScanInt(const char* s, int* at, int end, qint64* value);

// The start or end of an event as the renderer reads it ("%d:%d:%d.%d", hundredths): a time
// that cannot be read is 0, and negative parts count as they are.
qint64 AssTime(const char* s, int from, int end);

// A time of the plain-text formats ("HH:MM:SS,mmm", "MM:SS.mmm"); -1 when not a time.
qint64 TextTime(const char* s, int from, int end);

bool StartsWith(const char* s, int from, int end, const char* key);
bool StartsWithNoCase(const char* s, int from, int end, const char* key);
bool EqualsNoCase(const char* s, int from, int end, const char* key);

// A field of a comma-separated line as the renderer takes it: blanks around it trimmed.
struct Token
{
    int from = 0;
    int to = 0;
};

// The next field from *at (up to a comma or the end); false when nothing is left.
bool NextToken(const char* s, int* at, int end, Token* token);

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
    bool Next(Line* line);

private:
    const char* m_s;
    int m_n;
    int m_at = 0;
};

enum class Section { None, Info, Styles, Events, Fonts, Other };

// The section a line starts, as the renderer tells it; None when it starts none.
Section SectionOf(const char* s, int from, int to, bool* ssa);

// The header value of PlayResX/PlayResY as the renderer reads it (an integer after the key).
// Where a value does not fit the renderer's integer, the readings it may give are all taken.
void PlayRes(const char* s, int from, int to, std::vector<qint64>* readings);

extern const char* const kAssStyleFormat;
extern const char* const kSsaStyleFormat;
extern const char* const kAssEventFormat;
extern const char* const kSsaEventFormat;

// The field names of a Format line, lower case.
std::vector<QByteArray> FormatNames(const char* s, int from, int to);
std::vector<QByteArray> FormatNames(const char* text);

// Where a script line's content starts: after its leading blanks and byte order marks.
int ContentStart(const char* s, const Line& line);

// One override tag of a block as the renderer reads it: the name it matched (one of the names
// it knows, longest first), where the tag starts, and its first argument: the first value in
// parentheses when they follow the name (the parentheses run to `closeAt`), else what follows
// the name up to the next tag.
struct Tag
{
    const char* name = nullptr;
    int from = 0;      // the backslash
    int nameEnd = 0;
    int argFrom = 0;
    int argTo = 0;
    bool paren = false;
    int parenFrom = 0; // after '('
    int closeAt = 0;   // the ')' or the end of the block
};

// Reads the tags of one override block [from, to) (inside its braces) in order; tags inside
// \t(...) are read as tags too. Calls `visit` for each tag but \t; when the animations nest
// deeper than `maxNested`, calls `tooDeep` with where the \t starts and stops.
template <typename Visit, typename TooDeep>
void ReadOverrides(const char* s, int from, int to, int maxNested, Visit visit, TooDeep tooDeep);

// What a reader takes a subtitle text for.
enum class Format { Ass, Text, Other };

// The format FFmpeg's subtitle readers take the text for: by its content, as their probes tell
// it; by the file's suffix where no probe knows the content.
Format FormatForFFmpeg(const QByteArray& text, const QByteArray& suffix);
// The format libVLC takes the text for: its subtitle reader tries the first 256 lines in turn,
// and the first line that one of its formats knows decides; WebVTT where none does.
Format FormatForLibVlc(const QByteArray& text);

// ---- implementation of the template

namespace detail {
// The override tag names the renderer knows, longest first where one starts another.
extern const char* const kTagNames[];
extern const int kTagNameCount;
const char* MatchTag(const char* s, int from, int to);
} // namespace detail

template <typename Visit, typename TooDeep>
void ReadOverrides(const char* s, int from, int to, int maxNested, Visit visit, TooDeep tooDeep)
{
    int i = from;
    int animations = 0; // \t( open at i
    while (i < to) {
        if (s[i] != '\\') {
            if (s[i] == ')' && animations > 0)
                --animations;
            ++i;
            continue;
        }
        Tag tag;
        tag.from = i;
        ++i;
        while (i < to && IsBlank(s[i]))
            ++i;
        int q = i;
        while (q < to && s[q] != '(' && s[q] != '\\' && s[q] != ')')
            ++q;
        if (q == i)
            continue;
        tag.name = detail::MatchTag(s, i, q);
        if (!tag.name) {
            i = q;
            continue;
        }
        tag.nameEnd = i + int(qstrlen(tag.name));
        tag.paren = q < to && s[q] == '(';
        if (tag.name[0] == 't' && tag.name[1] == '\0') {
            if (tag.paren && ++animations > maxNested) {
                tooDeep(tag.from);
                return;
            }
            i = tag.paren ? q + 1 : q; // the tags inside are read in turn
            continue;
        }
        tag.argFrom = tag.nameEnd;
        tag.argTo = q;
        tag.closeAt = -1;
        if (tag.paren) {
            const void* found = std::memchr(s + q + 1, ')', size_t(to - q - 1));
            tag.closeAt = found ? int(static_cast<const char*>(found) - s) : to;
            tag.parenFrom = q + 1;
            tag.argFrom = q + 1;
            tag.argTo = tag.argFrom;
            while (tag.argTo < tag.closeAt && s[tag.argTo] != ',' && s[tag.argTo] != '\\')
                ++tag.argTo;
        }
        i = tag.paren ? std::min(to, tag.closeAt + 1) : q;
        visit(tag);
    }
}

} // namespace SubtitleScript
