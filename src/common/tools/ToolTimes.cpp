#include "ToolMediaPrivate.h"

#include <climits>
#include <cmath>

extern "C" {
#include <libavutil/parseutils.h>
#include <libavutil/timecode.h>
}

// The times of a cut: how long it is, where its subtitle lines end, and its start timecode.
namespace ZvTool {

namespace {

// Microseconds of a time as ffmpeg reads it ("00:01:05", "65.5"), -1 when there is none.
qint64 TimeUs(const QString& text)
{
    int64_t us = 0;
    if (text.isEmpty() || av_parse_time(&us, text.toLatin1().constData(), 1) < 0)
        return -1;
    return us;
}

// Where a stream's last packet ends, in microseconds from the file's start; AV_NOPTS_VALUE
// when the file does not say.
qint64 StreamEndUs(const AVFormatContext* ctx, const AVStream* st)
{
    const qint64 origin = ctx->start_time != AV_NOPTS_VALUE ? ctx->start_time : 0;
    if (st->duration != AV_NOPTS_VALUE && st->duration > 0) {
        const qint64 start = st->start_time != AV_NOPTS_VALUE ? st->start_time : 0;
        return av_rescale_q(start + st->duration, st->time_base, AV_TIME_BASE_Q) - origin;
    }
    // Matroska states each track's end in a tag.
    if (const AVDictionaryEntry* e = av_dict_get(st->metadata, "DURATION", nullptr, 0)) {
        const qint64 us = TimeUs(QString::fromLatin1(e->value));
        if (us > 0)
            return us - origin;
    }
    return AV_NOPTS_VALUE;
}

AVRational PictureRate(const AVStream* st)
{
    if (st->avg_frame_rate.num > 0 && st->avg_frame_rate.den > 0)
        return st->avg_frame_rate;
    return st->r_frame_rate;
}

} // namespace

void ReadCutTimes(const AVFormatContext* ctx, MediaFacts* facts)
{
    // Lengths guessed from the bit rate are no ends to clip at.
    const bool lengthsStated = ctx->duration_estimation_method != AVFMT_DURATION_FROM_BITRATE;
    qint64 playEndUs = AV_NOPTS_VALUE;
    AVRational timecodeRate{0, 1};
    QString timecode;
    if (const AVDictionaryEntry* e = av_dict_get(ctx->metadata, "timecode", nullptr, 0))
        timecode = QString::fromLatin1(e->value);
    for (unsigned i = 0; i < ctx->nb_streams; ++i) {
        const AVStream* st = ctx->streams[i];
        const AVMediaType type = st->codecpar->codec_type;
        const bool cover = (st->disposition & AV_DISPOSITION_ATTACHED_PIC) != 0;
        // Pictures and sound: subtitle lines that run on and covers do not make a file longer.
        if (lengthsStated && !cover && (type == AVMEDIA_TYPE_VIDEO || type == AVMEDIA_TYPE_AUDIO)) {
            const qint64 end = StreamEndUs(ctx, st);
            if (end != AV_NOPTS_VALUE && (playEndUs == AV_NOPTS_VALUE || end > playEndUs))
                playEndUs = end;
        }
        // The start timecode: the file's, else the first stream's that states one (a camera's
        // timecode track, or its picture), counted in that stream's rate.
        if (const AVDictionaryEntry* e = av_dict_get(st->metadata, "timecode", nullptr, 0)) {
            if (timecode.isEmpty())
                timecode = QString::fromLatin1(e->value);
            const AVRational rate = PictureRate(st);
            if (timecodeRate.num <= 0 && timecode == QLatin1String(e->value) && rate.num > 0 && rate.den > 0)
                timecodeRate = rate;
        }
    }
    if (!timecode.isEmpty() && timecodeRate.num <= 0 && facts->videoStream >= 0
        && facts->videoStream < int(ctx->nb_streams))
        timecodeRate = PictureRate(ctx->streams[facts->videoStream]);

    if (playEndUs != AV_NOPTS_VALUE && playEndUs > 0)
        facts->playEndMs = playEndUs / 1000;
    if (!timecode.isEmpty() && timecodeRate.num > 0 && timecodeRate.den > 0) {
        facts->timecode = timecode;
        facts->timecodeRateNum = timecodeRate.num;
        facts->timecodeRateDen = timecodeRate.den;
    }
}

bool SeeksOnFileTimes(const MediaFacts& facts)
{
    return facts.container == QLatin1String("mpeg");
}

qint64 WrittenLengthMs(const QStringList& args, const MediaFacts& facts)
{
    const int input = args.indexOf(QStringLiteral("-i"));
    if (input < 0 || args.size() < input + 3)
        return -1;
    // The last value of an option standing between the input and the output.
    const QStringList afterInput = args.mid(input + 2);
    auto outputOption = [&afterInput](const char* name) { return OptionValue(afterInput, {name}); };
    const qint64 length = TimeUs(outputOption("-t"));
    if (length >= 0)
        return length / 1000;
    const qint64 skipped = qMax<qint64>(0, TimeUs(outputOption("-ss")));
    const qint64 to = TimeUs(outputOption("-to"));
    if (to >= 0)
        return qMax<qint64>(0, to - skipped) / 1000;
    if (facts.playEndMs < 0)
        return -1;
    // A seek before the input counts from the file's start, except where the file keeps its own
    // times: then the start after the input says where the cut starts.
    qint64 seek = 0;
    const QStringList beforeInput = args.mid(0, input + 1); // "-i" stands where an output would
    if (!beforeInput.contains(QStringLiteral("-copyts")))
        seek = qMax<qint64>(0, TimeUs(OptionValue(beforeInput, {"-ss"})));
    return qMax<qint64>(0, facts.playEndMs - (seek + skipped) / 1000);
}

void ClipSubtitleLines(QStringList& args, const MediaFacts& facts)
{
    if (args.size() < 3)
        return;
    // The subtitle streams the list writes, each named by its own codec option.
    QStringList written;
    for (int i = 0; i + 1 < args.size() - 1; ++i) {
        if (args.at(i).startsWith(QLatin1String("-c:s:")))
            written << args.at(i).mid(5);
    }
    written.removeDuplicates();
    const qint64 lengthMs = written.isEmpty() ? -1 : WrittenLengthMs(args, facts);
    if (lengthMs <= 0)
        return;
    // A line's time at the filter counts from the start of what is written; a line that runs
    // past the end ends there, else the file and its tracks would last as long as the line.
    const QString end = QStringLiteral("%1/TB").arg(double(lengthMs) / 1000.0, 0, 'f', 3);
    const QString clip = QStringLiteral("setts=duration='if(gt(PTS+DURATION,%1),max(%1-PTS,0),DURATION)'").arg(end);
    for (const QString& n : written)
        InsertBeforeOutput(args, {QStringLiteral("-bsf:s:") + n, clip});
}

QString ShiftedTimecode(const MediaFacts& facts, qint64 startMs)
{
    if (facts.timecode.isEmpty() || facts.timecodeRateNum <= 0 || facts.timecodeRateDen <= 0)
        return QString();
    const AVRational rate{facts.timecodeRateNum, facts.timecodeRateDen};
    AVTimecode tc{};
    if (av_timecode_init_from_string(&tc, rate, facts.timecode.toLatin1().constData(), nullptr) < 0)
        return QString();
    tc.flags |= AV_TIMECODE_FLAG_24HOURSMAX;
    const double frames = std::round(double(qMax<qint64>(0, startMs)) * rate.num / (1000.0 * rate.den));
    char text[AV_TIMECODE_STR_SIZE] = {};
    av_timecode_make_string(&tc, text, int(qMin<double>(frames, INT_MAX)));
    return QString::fromLatin1(text);
}

} // namespace ZvTool
