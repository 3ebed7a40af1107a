// What a subtitle file may hold before the engines draw it. A table of ordinary scripts as
// people have them (karaoke, rotated and sheared signs, large drawings, short Format lines, old
// 384x288 scripts, \N positioning, animations, clips, moves, fades, gradient strips, SubRip
// markup) reaches the engines byte for byte and draws the same through libass; a table of
// hostile shapes (exponents, blanks before values, header keys the renderer does not read,
// start times it reads as 0, huge values, crowds, megabyte lines, quadratic-scan bait) is
// bounded, and a file that is not text is refused.
#include "SubtitleGuard.h"
#include "SubtitleSource.h"
#include "SubtitleTestUtil.h"
#include "TestSupport.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCodec>

#include <algorithm>
#include <cmath>

#include <ass/ass.h>

namespace {

using SubtitleTest::kAssHead;

// Builds everything up to the Format line of [Events], so callers append Dialogue() lines
// directly. The style argument holds the values of one Style line, starting with its name, in the
// order of the Format line written above it.
QByteArray Head(int resX, int resY, const QByteArray& style = "Default,sans-serif,20,&H00FFFFFF,&H00FFFFFF,"
                                                              "&H00000000,&H00000000,0,0,0,0,100,100,0,0,1,2,1,2,"
                                                              "10,10,10,1")
{
    return "[Script Info]\nScriptType: v4.00+\nPlayResX: " + QByteArray::number(resX) + "\nPlayResY: "
        + QByteArray::number(resY)
        + "\nWrapStyle: 0\nScaledBorderAndShadow: yes\n\n[V4+ Styles]\n"
          "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, Bold, "
          "Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, Shadow, Alignment, "
          "MarginL, MarginR, MarginV, Encoding\nStyle: "
        + style + "\n\n[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n";
}

// Takes hundredths of a second, the unit of ASS times: 9005 gives 0:01:30.05. The hour is not
// padded, as ASS writes it.
QByteArray AssTime(int cs)
{
    return QString::asprintf("%d:%02d:%02d.%02d", cs / 360000, cs / 6000 % 60, cs / 100 % 60, cs % 100).toLatin1();
}

// Writes the ten fields that Head() announces, with the name and effect empty and the margins 0.
// Text comes last, so commas inside it do not start a new field.
QByteArray Dialogue(int layer, int fromCs, int toCs, const QByteArray& text, const QByteArray& style = "Default")
{
    return "Dialogue: " + QByteArray::number(layer) + "," + AssTime(fromCs) + "," + AssTime(toCs) + "," + style
        + ",,0,0,0,," + text + "\n";
}

// With together, all events run from 0 to 10 seconds at once; otherwise each starts a second after
// the one before and still lasts ten. A count of 0 gives the bare header.
QByteArray AssEvents(int count, const QByteArray& text, bool together = true)
{
    QByteArray out = kAssHead;
    for (int i = 0; i < count; ++i)
        out += Dialogue(0, together ? 0 : i * 100, (together ? 0 : i * 100) + 1000, text);
    return out;
}

// Takes milliseconds, unlike AssTime(): 3661005 gives 01:01:01,005.
QByteArray SrtTime(int ms)
{
    return QString::asprintf("%02d:%02d:%02d,%03d", ms / 3600000, ms / 60000 % 60, ms / 1000 % 60, ms % 1000)
        .toLatin1();
}

QByteArray SrtCue(int number, int fromMs, int toMs, const QByteArray& text)
{
    return QByteArray::number(number) + "\n" + SrtTime(fromMs) + " --> " + SrtTime(toMs) + "\n" + text + "\n\n";
}

// A stepMs of 0 puts all cues on screen together; a step longer than lengthMs leaves a gap between
// them.
QByteArray SrtCues(int count, int stepMs, int lengthMs, const QByteArray& text)
{
    QByteArray out;
    // The 40 bytes cover what surrounds the text: 29 for the two times and the arrow, four line
    // feeds and up to four digits of number. This avoids regrowth on the rows of many megabytes.
    out.reserve(count * (text.size() + 40));
    for (int i = 0; i < count; ++i)
        out += SrtCue(i + 1, i * stepMs, i * stepMs + lengthMs, text);
    return out;
}

// The largest value of an override tag in the text, as the renderer reads numbers (blanks,
// exponents, parentheses); -1 when the tag does not appear.
double LargestTag(const QString& text, const QString& tag)
{
    // A tag that is absent gives -1, which passes every upper bound in hostile().
    double most = -1;
    // The number must follow the tag at once, apart from blanks and a parenthesis, so "fs" does
    // not match \fscx or \fsp. "\fs 2e4" is read as 20000.
    const QRegularExpression re(QStringLiteral("\\\\\\s*%1\\s*\\(?\\s*([-+]?[0-9.]+(?:[eE][-+]?[0-9]+)?)").arg(tag));
    auto it = re.globalMatch(text);
    // The absolute value is compared, so a shadow of -99999 counts as much as one of 99999.
    while (it.hasNext())
        most = std::max(most, std::abs(it.next().captured(1).toDouble()));
    return most;
}

bool ValidUtf8(const QByteArray& bytes)
{
    QTextCodec::ConverterState state;
    // The decoded text is thrown away; only the count of invalid characters kept in state is of
    // interest.
    QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
    return state.invalidChars == 0;
}

// Karaoke: three layers of forty syllables each shown at once, over a dialogue line.
QByteArray Karaoke()
{
    QByteArray out = Head(1920, 1080);
    // 120 events, placed from x = 40 to 40 + 39*45 = 1795 and four units lower on each layer. They
    // start at 1000 ms, so of the two moments that ordinary() draws, 250 and 1000, only the second
    // shows them.
    for (int layer = 0; layer < 3; ++layer) {
        for (int k = 0; k < 40; ++k) {
            const QByteArray syllable = "ka" + QByteArray::number(k);
            out += Dialogue(layer, 100, 900,
                            "{\\an7\\pos(" + QByteArray::number(40 + k * 45) + "," + QByteArray::number(60 + layer * 4)
                                + ")\\k" + QByteArray::number(20 + k) + "\\bord3\\blur2\\t(0,200,\\fscx120\\fscy120)}"
                                + syllable);
        }
    }
    // Here the syllables are timed inside one event, while the loop above gives each syllable an
    // event of its own.
    out += Dialogue(0, 100, 900, "{\\kf50}Sora {\\kf40}ni {\\kf60}kaeru {\\K30}hi");
    out += Dialogue(0, 100, 900, "The day we return to the sky");
    return out;
}

// A logo drawn as one long path of more than 17 KB.
QByteArray LargeDrawing()
{
    QByteArray path = "m 960 200";
    // The loop is bounded by the length of the text, not by a number of points. At 0.05 radians a
    // step a full turn takes about 126 points, so the outline goes round several times.
    for (int k = 0; path.size() < 17500; ++k) {
        const double a = k * 0.05;
        // The radius swings between 240 and 360 around (960, 540), so every point stays inside the
        // 1920x1080 grid.
        path += " l " + QByteArray::number(int(960 + 300 * std::cos(a) * (1 + 0.2 * std::sin(7 * a)))) + " "
            + QByteArray::number(int(540 + 300 * std::sin(a) * (1 + 0.2 * std::sin(7 * a))));
    }
    // \p1 makes libass read the text that follows as a drawing until \p0; without it the path
    // would be drawn as letters.
    return Head(1920, 1080) + Dialogue(0, 0, 500, "{\\an7\\pos(0,0)\\bord2\\p1}" + path + "{\\p0}");
}

// A gradient sign: 200 strips of one large title, each clipped and coloured on its own.
QByteArray GradientStrips()
{
    QByteArray out = Head(1920, 1080);
    // Each strip is two units high: the first covers 340 to 342 and the last 738 to 740. All 200
    // events draw the same large title, so a limit on the number or size of events at one moment
    // must still let this through.
    for (int k = 0; k < 200; ++k) {
        out += Dialogue(1, 0, 500,
                        "{\\an5\\pos(960,540)\\fs160\\bord6\\blur2\\c&H" + QByteArray::number(0x0000FF + k * 0x100, 16)
                            + "&\\clip(0," + QByteArray::number(340 + k * 2) + ",1920," + QByteArray::number(342 + k * 2)
                            + ")}GRAND OPENING");
    }
    return out;
}

// A credit roll: one event of 160 lines of 40 glyphs (6,400 glyphs) rolling up a 1080p picture.
QByteArray CreditRoll()
{
    QByteArray roll;
    // The break goes between lines, not before the first one. The QByteArray around the literal is
    // needed because two plain C strings cannot be joined with +.
    for (int k = 0; k < 160; ++k)
        roll += (k ? "\\N" : "") + QByteArray("Key animator ") + QByteArray::number(1000 + k) + " .... Studio Name Ltd.";
    // The roll moves 7,080 units in 60 seconds, 118 a second. At 1000 ms its top is at 962, so its
    // first lines are already in the picture when ordinary() draws it.
    return Head(1920, 1080) + Dialogue(0, 0, 6000, "{\\an8\\move(960,1080,960,-6000)}" + roll);
}

// A SubRip cue of 1,550 characters of prose: the renderer wraps it to the picture's width.
QByteArray LongCue()
{
    QByteArray text;
    // Whole phrases are added until the length is reached or passed, and left() then cuts the text
    // to exactly 1,550 characters.
    while (text.size() < 1550)
        text += "and the long letter went on, line after line, ";
    return SrtCue(1, 100, 9000, text.left(1550));
}

// An old 384x288 script without PlayRes: a logo drawing sweeping past the right edge, its
// points reaching 1,900.
QByteArray SweepingLogo()
{
    // Written out because Head() always adds PlayRes lines. Without them libass takes a 384x288
    // grid, so the points at 1,900 lie almost five picture widths to the right.
    return "[Script Info]\nScriptType: v4.00+\n\n[V4+ Styles]\n"
           "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, Bold, "
           "Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, Shadow, Alignment, "
           "MarginL, MarginR, MarginV, Encoding\nStyle: Default,Arial,20,&H00FFFFFF,&H00FFFFFF,&H00000000,"
           "&H00000000,0,0,0,0,100,100,0,0,1,2,1,2,10,10,10,1\n\n[Events]\n"
           "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
        + Dialogue(0, 0, 500, "{\\an7\\pos(0,40)\\bord1\\p1}m 0 0 l 1900 30 1900 90 1200 140 600 110 0 60{\\p0}");
}

// Frame-by-frame typesetting: 60,000 events of 40 ms each.
QByteArray Tracked()
{
    QByteArray out = Head(1920, 1080);
    out.reserve(60000 * 96);
    // Each event ends where the next begins, so one is shown at a time although the script runs
    // for 40 minutes. The number of events alone must not cause any to be dropped.
    for (int k = 0; k < 60000; ++k)
        out += Dialogue(0, k * 4, k * 4 + 4,
                        "{\\an5\\pos(" + QByteArray::number(200 + k % 1500) + ",300)\\frz" + QByteArray::number(k % 30)
                            + "}Sign");
    return out;
}

// libass, as both engines draw ASS.
class Libass
{
public:
    Libass()
    {
        // The library comes first because the renderer is made from it; the destructor releases
        // them in the opposite order.
        m_library = ass_library_init();
        m_renderer = ass_renderer_init(m_library);
        // The pixel budget in hostile() is counted in pictures of this size, so the two have to
        // change together.
        ass_set_frame_size(m_renderer, 640, 360);
        // Fonts come from the system, so the bitmaps differ between machines. Hashes are therefore
        // compared only within one run, never with a stored value.
        ass_set_fonts(m_renderer, nullptr, "sans-serif", ASS_FONTPROVIDER_AUTODETECT, nullptr, 1);
    }
    ~Libass()
    {
        ass_renderer_done(m_renderer);
        ass_library_done(m_library);
    }

    // The pictures drawn at these times: a hash of every bitmap with its place and colour,
    // and the pixels of all bitmaps together.
    QByteArray Draw(const QByteArray& script, const QList<int>& times, qint64* pixels = nullptr)
    {
        // ass_read_memory() takes a pointer to writable memory, so it is given a copy and the
        // caller's script stays as it was.
        QByteArray copy = script;
        ASS_Track* track = ass_read_memory(m_library, copy.data(), size_t(copy.size()), nullptr);
        // A script that cannot be loaded gives an empty array and leaves pixels untouched.
        if (!track)
            return QByteArray();
        QCryptographicHash hash(QCryptographicHash::Sha1);
        qint64 total = 0;
        for (int ms : times) {
            int changed = 0;
            // The list belongs to the renderer and lasts only until its next frame, so it is
            // hashed here at once and not freed.
            for (ASS_Image* img = ass_render_frame(m_renderer, track, ms, &changed); img; img = img->next) {
                // Size, place and colour go into the hash as well, so the same glyph moved or
                // recoloured gives another result.
                const int head[5] = {img->w, img->h, img->dst_x, img->dst_y, int(img->color)};
                hash.addData(reinterpret_cast<const char*>(head), sizeof head);
                // Row by row, because stride can be larger than the width and the padding bytes
                // are not part of the picture.
                for (int y = 0; y < img->h; ++y)
                    hash.addData(reinterpret_cast<const char*>(img->bitmap + y * img->stride), img->w);
                // Overlapping bitmaps are each counted in full, so the total measures the work of
                // drawing and can be far more than one picture.
                total += qint64(img->w) * img->h;
            }
        }
        ass_free_track(track);
        if (pixels)
            *pixels = total;
        return hash.result();
    }

private:
    ASS_Library* m_library = nullptr;
    ASS_Renderer* m_renderer = nullptr;
};

} // namespace

// Two tables drive most of the checks: ordinary scripts must pass through
// SubtitleGuard::Sanitise() unchanged, hostile ones must come out bounded and still readable. A
// change to a limit has to hold against both. One libass renderer is shared by all rows.
class TestSubtitleGuard : public QObject
{
    Q_OBJECT

    Libass m_ass;

private slots:
    void ordinary_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("karaoke, 3 layers x 40 syllables") << Karaoke() << "ass";
        QTest::newRow("rotated and sheared signs")
            << Head(1920, 1080)
                + Dialogue(0, 0, 500, "{\\an5\\pos(960,300)\\frz-12\\fax0.15\\fs72}Welcome to the Tokyo Metropolitan "
                                      "Central Library")
                + Dialogue(0, 0, 500, "{\\an5\\pos(960,700)\\frx40\\fry-25\\fs140\\bord5}CHAPTER ONE")
                + Dialogue(0, 0, 500, "{\\an5\\pos(960,900)\\t(0,500,\\frz360\\fry30)\\fay-0.3}Spinning sign")
            << "ass";
        QTest::newRow("17 KB drawing") << LargeDrawing() << "ass";
        // The Format line is cut down to five columns, so the events below are written by hand:
        // Dialogue() would write ten fields.
        QByteArray shortFormat = Head(1280, 720);
        shortFormat.replace("Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text",
                            "Format: Layer, Start, End, Style, Text");
        // The text starts after the fourth comma here, and the comma in "with, commas" belongs to
        // it. A guard that counted nine commas regardless of the Format line would misread these
        // events.
        shortFormat += "Dialogue: 0,0:00:00.50,0:00:04.00,Default,Short format line\n"
                       "Dialogue: 0,0:00:01.00,0:00:03.00,Default,{\\i1}with, commas{\\i0}\n";
        QTest::newRow("short Format line") << shortFormat << "ass";
        QTest::newRow("old 384x288 script with \\bord30")
            << Head(384, 288) + Dialogue(0, 0, 500, "{\\bord30\\shad4\\fs40}Thick border")
                + Dialogue(0, 0, 500, "{\\fs+2\\fs-1}Relative sizes")
            << "ass";
        QTest::newRow("nine leading \\N")
            << Head(1280, 720) + Dialogue(0, 0, 500, "{\\an8}\\N\\N\\N\\N\\N\\N\\N\\N\\NLow in the picture")
                + Dialogue(0, 0, 500, QByteArray("line\\N").repeated(12) + "end")
            << "ass";
        QTest::newRow("\\t animations")
            << Head(1280, 720)
                + Dialogue(0, 0, 500, "{\\t(0,500,\\fs80\\fscx150\\bord4\\blur3\\1c&H00FF00&)\\t(500,900,2,\\alpha&HFF&)}Grow")
            << "ass";
        QTest::newRow("\\clip, \\move, \\fad")
            << Head(1280, 720) + Dialogue(0, 0, 500, "{\\clip(0,0,640,720)\\fad(200,300)}Half clipped")
                + Dialogue(0, 0, 500, "{\\iclip(m 0 0 l 1280 0 1280 360 0 360)\\move(100,100,1100,600)}Moving")
                + Dialogue(0, 0, 500, "{\\clip(2,m 0 0 l 2560 0 2560 720 0 720)\\fade(255,0,255,0,200,300,400)}Faded")
            << "ass";
        // \fs4e1 is 40 and \blur 1.5e0 is 1.5. An odd way of writing a number is no reason to
        // change it when the value is within bounds.
        QTest::newRow("values written with exponents and blanks, within bounds")
            << Head(1280, 720) + Dialogue(0, 0, 500, "{\\fs4e1\\bord 3\\blur 1.5e0}Odd but harmless") << "ass";
        QTest::newRow("gradient of 200 strips") << GradientStrips() << "ass";
        // The older format has other section and column names, decimal colours and "Marked=0" in
        // place of a layer. The event starts at 200 ms, so both drawn moments show it.
        QTest::newRow("old SSA script")
            << QByteArray("[Script Info]\nScriptType: v4.00\nPlayResY: 480\n\n[V4 Styles]\n"
                          "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, TertiaryColour, BackColour, "
                          "Bold, Italic, BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, AlphaLevel, "
                          "Encoding\nStyle: Default,Arial,28,16777215,65535,65535,-2147483640,-1,0,1,3,0,2,30,30,30,0,0\n\n"
                          "[Events]\nFormat: Marked, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
                          "Dialogue: Marked=0,0:00:00.20,0:00:04.00,Default,,0000,0000,0000,,Old style\n")
            << "ssa";
        QTest::newRow("60,000 tracked events") << Tracked() << "ass";
        // The escaped bytes are "你好" in UTF-8. The 300 further cues all share one moment, and a
        // crowd of that size at ordinary text size must be kept whole.
        QTest::newRow("srt") << SrtCue(1, 100, 3500, "Hello <i>there</i>,\n<font color=\"#ffff00\" size=\"24\">yellow</font>")
                + SrtCue(2, 400, 6000, "{\\an8}\xe4\xbd\xa0\xe5\xa5\xbd") + SrtCues(300, 0, 10000, "crowd") << "srt";
        QTest::newRow("credit roll, 160 lines in one event") << CreditRoll() << "ass";
        QTest::newRow("SubRip cue of 1,550 characters") << LongCue() << "srt";
        QTest::newRow("\\blur50 glow in a 640x360 script")
            << Head(640, 360) + Dialogue(0, 0, 500, "{\\an5\\pos(320,180)\\fs48\\bord4\\blur50\\3c&HFFAA00&}Glow")
            << "ass";
        QTest::newRow("384x288 logo with points reaching 1,900") << SweepingLogo() << "ass";
        QTest::newRow("ticker of three picture widths, not wrapped")
            << Head(1280, 720)
                + Dialogue(0, 0, 8000, "{\\q2\\an1\\move(1280,700,-2600,700)\\fs36}"
                                       + QByteArray("Breaking: the river festival moves to Sunday - ").repeated(4))
            << "ass";
        QTest::newRow("vtt") << QByteArray("WEBVTT\n\n00:01.000 --> 00:04.000 line:90%\n<b>Bold</b> words\n") << "vtt";
    }

    // An ordinary file reaches the engines byte for byte, and draws the same.
    void ordinary()
    {
        QFETCH(QByteArray, input);
        QFETCH(QString, suffix);
        QString reason;
        // A reason that stays empty means that the file was not refused.
        const QByteArray out = SubtitleGuard::Sanitise(input, suffix, &reason);
        QVERIFY2(reason.isEmpty(), qPrintable(reason));
        QVERIFY2(out == input, qPrintable(QString::fromUtf8(out.left(200))));
        // SubRip and WebVTT are left out because Draw() hands its input to libass as an ASS
        // script; for them the byte comparison above is the whole check.
        if (suffix != QLatin1String("srt") && suffix != QLatin1String("vtt"))
            QCOMPARE(m_ass.Draw(out, {250, 1000}), m_ass.Draw(input, {250, 1000}));
    }

    void hostile_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("suffix");
        // An empty string is contained in every text, so rows with "" do not require that anything
        // in particular survives.
        QTest::addColumn<QString>("mustKeep"); // text that is still shown

        // \fs2e3 is a size of 2000 and \bord2e2 a border of 200: a guard that stopped at the "e"
        // would see only 2.
        QTest::newRow("exponent") << AssEvents(20, "{\\fs2e3\\bord2e2\\blur1e3}x") << "ass" << "x";
        QTest::newRow("blank before the value") << AssEvents(20, "{\\fs 2000\\bord 200\\fscx 99999}x") << "ass" << "x";
        QTest::newRow("value in parentheses") << AssEvents(20, "{\\fs(2000)\\bord(500)}x") << "ass" << "x";
        QTest::newRow("relative size step") << AssEvents(20, "{\\fs+9999}x") << "ass" << "x";
        QTest::newRow("second PlayResY after the events")
            << AssEvents(20, "{\\fs2000\\bord200}x") + "PlayResY: 100000\n" << "ass" << "x";
        QByteArray lower = AssEvents(20, "{\\fs2000\\bord200}x");
        // The added lines claim a far taller grid, which would raise bounds derived from the
        // height. hostile() still checks against the bounds for 288, so these spellings must not
        // count.
        lower.replace("PlayResY: 288\n", "PlayResY: 288\nplayresy: 100000\n PlayResY : 100000\n");
        QTest::newRow("PlayResY in lower case") << lower << "ass" << "x";
        // A count of 0 gives the header alone; the replacement then puts twenty events into
        // [Script Info], before [Events] begins.
        QByteArray outside = AssEvents(0, "");
        outside.replace("ScriptType: v4.00+\n", "ScriptType: v4.00+\n" + QByteArray("Dialogue: 0,0:00:00.00,0:00:20.00,Default,,0,0,0,,{\\fs2000}x\n").repeated(20));
        QTest::newRow("events outside [Events]") << outside << "ass" << "x";
        QByteArray tiny = AssEvents(20, "ordinary size");
        tiny.replace("PlayResY: 288\n", "PlayResY: 288\nPlayResY: 1\n");
        QTest::newRow("tiny grid") << tiny << "ass" << "ordinary";
        // Start times of "x" with an end nine hours on. Each event has its own number as text, so
        // none is a plain repeat of another.
        QByteArray unreadable = kAssHead;
        for (int i = 0; i < 1000; ++i)
            unreadable += "Dialogue: 0,x,9:00:00.00,Default,,0,0,0,,{\\fs300\\bord108\\blur54}" + QByteArray::number(i) + "\n";
        QTest::newRow("unreadable start times") << unreadable << "ass" << "";
        QByteArray negative = kAssHead;
        for (int i = 0; i < 1000; ++i)
            negative += "Dialogue: 0,-0:00:00.00,0:00:20.00,Default,,0,0,0,,{\\fs300\\bord108\\blur54}" + QByteArray::number(i) + "\n";
        QTest::newRow("negative start times") << negative << "ass" << "";
        QTest::newRow("scale tags") << AssEvents(20, "{\\fscx99999\\fscy99999}x") << "ass" << "x";
        QTest::newRow("huge font size") << AssEvents(20, "{\\fs99999}ok") << "ass" << "ok";
        QTest::newRow("borders, shadows and blur")
            << AssEvents(20, "{\\bord99999\\xbord99999\\ybord99999\\shad99999\\xshad-99999\\yshad99999"
                             "\\blur99999\\be99999\\fax99999\\fsp99999}edge")
            << "ass" << "edge";
        QByteArray styled = AssEvents(5, "ok");
        // Both replacements find the Style line in kAssHead by its exact text, so they have to be
        // kept in step with that header.
        styled.replace(",20,&H00FFFFFF", ",2e5,&H00FFFFFF").replace("100,100,0,0,1,2,1", "99999,99999,0,0,1,99999,99999");
        QTest::newRow("huge style") << styled << "ass" << "ok";
        QTest::newRow("inside \\t") << AssEvents(20, "{\\t(0,100,\\fs99999\\bord9999)}x") << "ass" << "x";
        // 576 is the largest size allowed, so the tag alone would pass. The cost lies in 3,000
        // wide letters that \q2 keeps on one line.
        QTest::newRow("long line at the largest size") << AssEvents(20, "{\\q2\\fs576}" + QByteArray(3000, 'm')) << "ass" << "mm";
        QTest::newRow("big drawing") << AssEvents(5, "{\\p1}m 0 0 l 1e7 0 1e7 1e7 0 1e7") << "ass" << "m 0 0";
        QTest::newRow("turned long line") << AssEvents(5, "{\\frz45\\q2}" + QByteArray(20000, 'z')) << "ass" << "zzz";
        QTest::newRow("10 MB line") << SrtCue(1, 0, 10000, QByteArray(10 * 1024 * 1024, 'a')) << "srt" << "aaa";
        // 1,400,000 tags of seven bytes make 9.8 MB without a single visible character, so nothing
        // is required to remain.
        QTest::newRow("10 MB line of tags") << SrtCue(1, 0, 10000, QByteArray("{\\fs99}").repeated(1400000)) << "srt" << "";
        QTest::newRow("16 MB of '<' lines") << SrtCues(1000, 1000, 900, QByteArray(16380, '<')) << "srt" << "<<<";
        QTest::newRow("unclosed braces") << SrtCue(1, 0, 10000, QByteArray(1024 * 1024, '{')) << "srt" << "";
        // 20,000 opening parentheses against 2,000 closing ones: the scan must cope with depth as
        // well as with brackets that never close, and still find the text after the brace.
        QTest::newRow("deep override nesting")
            << AssEvents(3, "{" + QByteArray("\\t(").repeated(20000) + QByteArray(")").repeated(2000) + "}deep")
            << "ass" << "deep";
        // FF and FE never occur in UTF-8, C3 is not followed by a continuation byte, and ED A0 80
        // would encode a surrogate. The "end" after them must survive.
        QTest::newRow("invalid UTF-8") << SrtCue(1, 0, 5000, "ok \xff\xfe\xc3\x28 \xed\xa0\x80 end") << "srt" << "end";
        // The length is passed along because the array would otherwise stop at the NUL after
        // "nul".
        QTest::newRow("NUL bytes") << SrtCue(1, 0, 5000, QByteArray("nul\0here", 8)) << "srt" << "here";
        QTest::newRow("font size in markup") << SrtCue(1, 0, 5000, "<font size=\"99999\">loud</font>") << "srt" << "loud";
        QTest::newRow("crowd of large cues") << SrtCues(5000, 0, 10000, "{\\fs500\\bord72}crowd") << "srt" << "crowd";
        // the engines read a file as its content says, whatever its suffix
        QTest::newRow("SubRip named .ass") << SrtCues(400, 0, 10000, "<font size=\"3000\">big</font>") << "ass" << "big";
        QTest::newRow("ASS named .srt") << AssEvents(20, "{\\fs2000\\bord200}x") << "srt" << "x";
        // Replacing the commas turns SubRip times such as 00:00:10,000 into the WebVTT form with a
        // point.
        QTest::newRow("WebVTT named .srt")
            << "WEBVTT\n\n" + SrtCues(400, 0, 10000, "<font size=\"3000\">big</font>").replace(",", ".") << "srt" << "big";
        QByteArray styles = AssEvents(1, "styles");
        const int at = styles.indexOf("Style: Default");
        // The 50,000 styles go in front of Default, so the one style the event uses is the last of
        // them.
        styles.insert(at, QByteArray("Style: S,sans-serif,20,&H0,&H0,&H0,&H0,0,0,0,0,100,100,0,0,1,2,1,2,10,10,10,1\n").repeated(50000));
        QTest::newRow("thousands of styles") << styles << "ass" << "styles";
    }

    // Whatever the file holds, what the engines get stays within bounds the renderer honours.
    void hostile()
    {
        QFETCH(QByteArray, input);
        QFETCH(QString, suffix);
        QFETCH(QString, mustKeep);
        QString reason;
        const QByteArray out = SubtitleGuard::Sanitise(input, suffix, &reason);
        QVERIFY2(reason.isEmpty(), qPrintable(reason));
        QVERIFY(!out.isEmpty());
        // The output has to differ from the input, or the row would prove nothing. Inputs above 5
        // MB and rows with "<" in their name are exempt from this check.
        QVERIFY(out != input || input.size() > 5 * 1024 * 1024 || QByteArray(QTest::currentDataTag()).contains('<'));
        QVERIFY(ValidUtf8(out));
        QVERIFY(!out.contains('\0'));
        const QString text = QString::fromUtf8(out);
        QVERIFY2(text.contains(mustKeep), qPrintable(text.left(300)));
        QVERIFY2(out.size() <= 2 * 1024 * 1024, qPrintable(QString::number(out.size())));
        // The values that make an event costly are within their bounds (PlayResY 288).
        QVERIFY2(LargestTag(text, "fs") <= 576, qPrintable(QString::number(LargestTag(text, "fs"))));
        // For a height of 288 the font size may reach twice the height, 576, a border a quarter of
        // it, 72, and a shadow the whole of it.
        for (const char* tag : {"bord", "xbord", "ybord"})
            QVERIFY2(LargestTag(text, tag) <= 72, tag);
        for (const char* tag : {"shad", "xshad", "yshad"})
            QVERIFY2(LargestTag(text, tag) <= 288, tag);
        QVERIFY(LargestTag(text, "blur") <= SubtitleLimits::kMaxBlurShare * 288);
        QVERIFY(LargestTag(text, "be") <= 32);
        QVERIFY(LargestTag(text, "fax") <= 4);
        QVERIFY(LargestTag(text, "fsp") <= 384);
        // Most rows write their huge values as 99999. This also catches one left in a Style line,
        // where LargestTag() does not look because there is no tag.
        QVERIFY(!text.contains(QLatin1String("99999")));
        if (suffix == QLatin1String("ass")) {
            QVERIFY(text.count(QLatin1String("\nStyle:")) <= SubtitleLimits::kMaxStyles);
            // libass draws it at a bounded cost: the bitmaps of one moment cover few pictures
            if (out.size() < 2 * 1024 * 1024) {
                qint64 pixels = 0;
                m_ass.Draw(out, {500}, &pixels);
                qInfo("%s: %.1f pictures of bitmaps", QTest::currentDataTag(), pixels / (640.0 * 360.0));
                // The budget is 200 pictures of 640x360, which is 46,080,000 pixels, for the
                // moment at 500 ms.
                QVERIFY2(pixels <= 200LL * 640 * 360, qPrintable(QString::number(pixels / (640.0 * 360.0))));
            }
        }
    }

    // Only the value beyond its bound changes, to the bound; the rest of the event stays.
    void onlyTheValueChanges()
    {
        // Two values are out of bounds, 99999 and 2e4. The blank in front of the second stays, as
        // do the tags around both and the text between the blocks.
        const QByteArray in = AssEvents(1, "{\\fs40\\fscx99999\\bord3}a{\\fscy50\\fs 2e4\\blur2}b{\\r\\fscx150}c");
        const QByteArray out = SubtitleGuard::Sanitise(in, QStringLiteral("ass"), nullptr);
        QVERIFY2(out.contains("{\\fs40\\fscx1920\\bord3}a{\\fscy50\\fs 40\\blur2}b{\\r\\fscx150}c"), out.constData());
        // 99999 becomes 1920 and 2e4 becomes 40, each one byte shorter, hence the 2. Counting from
        // "Dialogue:" leaves the header out of the comparison.
        QCOMPARE(out.size() - out.indexOf("Dialogue:"), in.size() - in.indexOf("Dialogue:") - 2);
    }

    // Events libass loads with a start it cannot read (0) count as shown from 0: a crowd of
    // large ones is thinned to a bounded number; ordinary-sized ones are all kept.
    void unreadableStartsCounted()
    {
        QByteArray large = kAssHead;
        QByteArray small = kAssHead;
        for (int i = 0; i < 1000; ++i) {
            // Size 300 and border 72 are each within their own bounds, so what has to be limited
            // here is the number of events shown together.
            large += "Dialogue: 0,x,9:00:00.00,Default,,0,0,0,,{\\fs300\\bord72\\blur36}" + QByteArray::number(i) + "\n";
            small += "Dialogue: 0,x,9:00:00.00,Default,,0,0,0,,n" + QByteArray::number(i) + "\n";
        }
        const int kept = SubtitleGuard::Sanitise(large, QStringLiteral("ass"), nullptr).count("Dialogue:");
        // The range leaves room for the exact number to move: some events must remain visible, but
        // fewer than a tenth of the 1,000.
        QVERIFY2(kept > 5 && kept < 100, qPrintable(QString::number(kept)));
        QCOMPARE(SubtitleGuard::Sanitise(small, QStringLiteral("ass"), nullptr), small);
    }

    void refused_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("suffix");
        // One byte over the limit, and in the next row one cue over it, so each limit is tested
        // just past its edge.
        QTest::newRow("text beyond the size limit") << QByteArray(SubtitleGuard::kMaxSubtitleTextBytes + 1, 'a') << "srt";
        QTest::newRow("more cues than the limit")
            << QByteArray("1\n0:00:00,000 --> 0:00:00,001\nx\n\n").repeated(SubtitleGuard::kMaxCues + 1) << "srt";
    }

    // A file beyond sane limits is refused, with a reason.
    void refused()
    {
        QFETCH(QByteArray, input);
        QFETCH(QString, suffix);
        QString reason;
        // The empty result marks the refusal and the reason explains it; a caller needs both,
        // since hostile() treats an empty result without a refusal as a failure.
        QVERIFY(SubtitleGuard::Sanitise(input, suffix, &reason).isEmpty());
        QVERIFY(!reason.isEmpty());
    }

    void notText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("text");
        QByteArray random(16 * 1024 * 1024, '\0');
        QRandomGenerator gen(48);
        // The fixed seed gives the same bytes on every run, so a failure can be repeated. The
        // generator fills 32-bit words, hence the division by 4.
        gen.fillRange(reinterpret_cast<quint32*>(random.data()), random.size() / 4);
        QTest::newRow("16 MB of random bytes") << random << false;
        QTest::newRow("1 KB of random bytes") << random.left(1024) << false;
        // UTF-16 has a zero byte beside every ASCII letter, so zero bytes alone must not make a
        // file count as binary.
        QTest::newRow("UTF-16 text") << QByteArray("\xff\xfe") + QTextCodec::codecForName("UTF-16LE")->fromUnicode(
                                            QStringLiteral("1\n00:00:01,000 --> 00:00:02,000\nbonjour\n")) << true;
        // One control character in a readable file is not enough to refuse it.
        QTest::newRow("Latin-1 text with a stray control")
            << QByteArray("1\n00:00:01,000 --> 00:00:02,000\nOu est la biblioth\xe8que \x01?\n") << true;
    }

    // A file that is not text is refused when prepared, as a file too large is.
    void notText()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, text);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("film.srt"));
        QVERIFY(SubtitleTest::WriteFile(path, bytes));
        const SubtitleSource::Prepared p = SubtitleSource::Prepare(path);
        QCOMPARE(p.ok(), text);
        // A file that is not text must be marked as refused, not merely fail to load, because that
        // is what the engines report to the user.
        QCOMPARE(p.refused, !text);
    }
};

// No window system is needed, as libass draws into memory; the test can run on a machine without a
// display.
QTEST_GUILESS_MAIN(TestSubtitleGuard)
#include "tst_subtitleguard.moc"
