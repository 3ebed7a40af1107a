/*
 * Turns text printed by ffmpeg into numbers and builds names for output files. Both progress
 * readers search the text from its end, so the newest report counts, and hand the time they find
 * to one strict parser whose -1 marks an unusable value. Output naming cuts the input's base name
 * until a character limit and a UTF-8 byte limit both hold. Apart from lookup data built on first
 * use, no state is kept between calls; the expected duration lives with the caller.
 */
#include "ToolExport.h"

#include <QHash>
#include <QRegularExpression>

namespace ZvTool {

qint64 ParseFFmpegTime(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^(\\d+):(\\d{1,2}):(\\d{1,2})(?:\\.(\\d+))?$"));
    const QRegularExpressionMatch m = re.match(text.trimmed());
    if (!m.hasMatch())
        return -1;
    bool ok = false;
    const qint64 hours = m.captured(1).toLongLong(&ok);
    // The cap keeps the later arithmetic far from overflow: 1000000 hours is 3.6e12 ms, and the
    // percentage code multiplies that by 100.
    if (!ok || hours > 1000000)
        return -1;
    const int minutes = m.captured(2).toInt();
    const int seconds = m.captured(3).toInt();
    if (minutes > 59 || seconds > 59)
        return -1;
    qint64 ms = ((hours * 60 + minutes) * 60 + seconds) * 1000;
    const QString fraction = m.captured(4);
    // Padding then cutting gives exactly three digits: "5" becomes 500 ms, "04" becomes 40 ms, and
    // "123456" is truncated to 123 ms.
    if (!fraction.isEmpty())
        ms += (fraction.left(3) + QStringLiteral("00")).left(3).toInt();
    return ms;
}

int ParseFFmpegProgress(const QString& errorText, qint64& expectedMs)
{
    // A duration found once stays in the caller's variable, so later calls skip this search.
    if (expectedMs <= 0) {
        const int at = errorText.lastIndexOf(QLatin1String("Duration: "));
        if (at >= 0) {
            const int from = at + 10;
            const int comma = errorText.indexOf(QLatin1Char(','), from);
            if (comma > from) {
                const qint64 ms = ParseFFmpegTime(errorText.mid(from, comma - from));
                if (ms > 0)
                    expectedMs = ms;
            }
        }
    }
    if (expectedMs <= 0)
        return -1;
    const int at = errorText.lastIndexOf(QLatin1String("time="));
    if (at < 0)
        return -1;
    const int from = at + 5;
    int end = errorText.indexOf(QLatin1Char(' '), from);
    if (end < 0)
        end = errorText.indexOf(QLatin1Char('\n'), from);
    const qint64 t = ParseFFmpegTime(end < 0 ? errorText.mid(from) : errorText.mid(from, end - from));
    if (t < 0)
        return -1;
    // With t at 30000 and 120000 expected this gives 25. The ceiling of 99 also covers a time that
    // runs past the expected length.
    const qint64 percent = t * 100 / expectedMs;
    return int(qBound<qint64>(0, percent, 99));
}

bool ParseFFmpegProcessed(const QString& errorText, qint64* ms, qint64* bytes)
{
    *ms = -1;
    *bytes = -1;
    const int time = errorText.lastIndexOf(QLatin1String("time="));
    if (time >= 0) {
        // \G ties the match to the given offset, so only the value right after "time=" can match,
        // not some later word.
        static const QRegularExpression value(QStringLiteral("\\G\\s*(\\S+)"));
        const QRegularExpressionMatch m = value.match(errorText, time + 5);
        if (m.hasMatch())
            *ms = ParseFFmpegTime(m.captured(1));
    }
    const int size = errorText.lastIndexOf(QLatin1String("size="));
    if (size >= 0) {
        // "size=    1234kB" (older programs) or "size=    1234KiB"
        static const QRegularExpression amount(QStringLiteral("\\G\\s*(\\d+)\\s*([kKmMgG]?)i?B"));
        const QRegularExpressionMatch m = amount.match(errorText, size + 5);
        if (m.hasMatch()) {
            qint64 n = m.captured(1).toLongLong();
            const QChar unit = m.captured(2).isEmpty() ? QChar() : m.captured(2).at(0).toLower();
            const int shift = unit == QLatin1Char('k') ? 10 : unit == QLatin1Char('m') ? 20 : unit == QLatin1Char('g') ? 30 : 0;
            // The bound depends on the unit so that the shifted result stays below 2^62; 1234 with
            // "k" gives 1263616.
            if (n >= 0 && n < (qint64(1) << (62 - shift)))
                *bytes = n << shift;
        }
    }
    return *ms >= 0 || *bytes >= 0;
}

QString MapOutputSuffix(const QString& suffix)
{
    static const QHash<QString, QString> map = [] {
        const struct {
            const char* to;
            const char* from;
        } table[] = {
            {"wmv", "wm wmp"},
            {"mkv", "ram rmvb rt smil scm amv csf evo pmp vp6 bik xlmv ogm ogx"},
            {"flv", "swf hlv"},
            {"mov", "qt"},
            {"mpg", "m2p mp2v mpe mpeg1 mpeg2 mpv2 pss pva ifo mod"},
            {"ts", "tp tpr"},
            {"mp4", "m4p mpeg4"},
            {"3gp", "3gpp"},
            {"3g2", "3gp2"},
            {"avi", "divx"},
            {"aac", "acc"},
            {"m4a", "amr m4r"},
            {"flac", "ape"},
            {"wav", "cda mid midi sph"},
            {"ac3", "dts"},
            {"mp2", "m1a"},
            {"mka", "mpc"},
        };
        QHash<QString, QString> h;
        // Each row is inverted into one entry per source suffix, so a suffix listed in two rows
        // would take the later row's target.
        for (const auto& row : table) {
            for (const QString& from : QString::fromLatin1(row.from).split(QLatin1Char(' ')))
                h.insert(from, QString::fromLatin1(row.to));
        }
        return h;
    }();
    // An unmapped suffix returns with its case intact: "QT" gives "mov", "MP4" stays "MP4".
    return map.value(suffix.toLower(), suffix);
}

bool NameFitsFileSystem(const QString& name, const QString& suffix)
{
    // The 1 is the dot; with "mp4" the name may take 245 bytes.
    const int bytes = name.toUtf8().size() + kUniqueMarkBytes + 1 + suffix.toUtf8().size();
    return bytes <= kMaxNameBytes;
}

QString MakeDefaultOutputName(const QString& inputBase, const QString& toolName, const QString& stamp,
                              const QString& suffix)
{
    const QString tail = QLatin1Char('_') + toolName + QLatin1Char('_') + stamp;
    QString base = inputBase;
    auto fits = [&](const QString& b) {
        const QString name = b + tail;
        return name.size() <= kMaxNameChars && NameFitsFileSystem(name, suffix);
    };
    while (!base.isEmpty() && !fits(base)) {
        int cut = base.size() - 1;
        // Removing half of a surrogate pair would leave an invalid character, so both halves go
        // together.
        if (cut > 0 && base.at(cut).isLowSurrogate() && base.at(cut - 1).isHighSurrogate())
            --cut;
        base.truncate(cut);
    }
    return base + tail;
}

} // namespace ZvTool
