#include "SubtitleGuard.h"
#include "SubtitleBounds.h"
#include "SubtitleEdits.h"
#include "SubtitleScript.h"

#include <QTextCodec>

#include <memory>
#include <string>
#include <vector>

namespace SubtitleGuard {

namespace {

namespace L = SubtitleLimits;
using namespace SubtitleBounds;
using namespace SubtitleScript;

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
    bool noWrap = false;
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
            } else if (StartsWith(s, from, line.to, "WrapStyle:")) {
                // lines that do not wrap are the costlier reading: taken where any says so
                int at = from + 10;
                qint64 wrapStyle = 0;
                noWrap = noWrap || (ScanInt(s, &at, line.to, &wrapStyle) && wrapStyle == 2);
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
    grid.wrap = !noWrap;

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
            std::string name;
            const Style st = BoundStyle(s, from + 6, line.to, names, grid, edits, &name);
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

    // Each engine reads the text as the format its reader takes it for, by content before the
    // suffix; the text is held to the bounds of every format it is read as.
    const Format byFFmpeg = FormatForFFmpeg(text, suffix.toUtf8());
    const Format byLibVlc = FormatForLibVlc(text);
    const bool asAss = byFFmpeg == Format::Ass || byLibVlc == Format::Ass;
    const bool asText = byFFmpeg == Format::Text || byLibVlc == Format::Text || !asAss;
    std::vector<Edit> edits;
    for (const bool ass : {true, false}) {
        if (ass ? !asAss : !asText)
            continue;
        std::vector<Event> events;
        if (ass)
            ScanAss(text, &edits, &events);
        else
            ScanText(text, &edits, &events);
        if (events.size() > size_t(kMaxCues))
            return Refuse(reason, QStringLiteral("it holds more than %1 cues").arg(kMaxCues));
        for (int k : Crowded(events))
            edits.push_back({events[size_t(k)].from, events[size_t(k)].to, QByteArray()});
    }
    return SubtitleEdits::Apply(text, std::move(edits));
}

} // namespace SubtitleGuard
