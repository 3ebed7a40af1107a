/*
 * Chooses which of an input's streams go into an output container, and whether each is copied or
 * encoded anew. ContainerTakes answers whether a container can store a codec, by ffmpeg's own
 * answer with exceptions before it and lists after it. PlanStreams builds on that and returns -map
 * and codec options, which FitToEncoders inserts into the argument list. LeftOutStreams works the
 * other way round: it reads a list that already has its -map options and reports what they leave
 * behind. Nothing is stored between calls.
 */
#include "ToolMediaPrivate.h"

#include <QSet>

// What each output container can hold, and which of the input's streams go into it.
namespace ZvTool {

namespace {

// Compares whole names, with case: "mp4" does not match "mp4v" or "MP4".
bool NameIn(const char* name, std::initializer_list<const char*> names)
{
    for (const char* n : names) {
        if (qstrcmp(name, n) == 0)
            return true;
    }
    return false;
}

// Names the formats that share two rules here: text subtitles become mov_text, and Vorbis and FLAC
// are refused.
bool IsMovFamily(const AVOutputFormat* format)
{
    return NameIn(format->name, {"mp4", "mov", "ipod", "3gp", "3g2", "psp", "ismv", "f4v"});
}

// Formats that store one sound stream only.
bool HoldsOneSound(const AVOutputFormat* format)
{
    return NameIn(format->name, {"mp3", "adts", "ac3", "eac3", "flac", "wav", "w64", "mp2", "au", "aiff", "caf",
                                 "amr", "wv", "tta", "dts", "truehd", "spdif"});
}

// The subtitle encoder a container gets text subtitles in, empty when it holds none.
QString TextSubtitleEncoder(const AVOutputFormat* format)
{
    if (IsMovFamily(format))
        return QStringLiteral("mov_text");
    // Judged by the container's default subtitle codec. Matroska's is ASS, a text codec, so its
    // encoder is used; a default that stores pictures, or none at all, gives an empty name.
    const AVCodecDescriptor* desc = avcodec_descriptor_get(format->subtitle_codec);
    if (!desc || !(desc->props & AV_CODEC_PROP_TEXT_SUB))
        return QString();
    return EncoderOf(format->subtitle_codec);
}

} // namespace

// The order of the tests matters: the exceptions must come before ffmpeg's answer, which would
// otherwise decide, and the lists serve only where ffmpeg has none.
bool ContainerTakes(const AVOutputFormat* format, int id)
{
    if (!format || id == AV_CODEC_ID_NONE)
        return false;
    // Vorbis and FLAC in MP4 are refused by ffmpeg's default strictness.
    if (IsMovFamily(format) && (id == AV_CODEC_ID_VORBIS || id == AV_CODEC_ID_FLAC))
        return false;
    // WTV lists codecs it does not store cleanly: only its own.
    if (qstrcmp(format->name, "wtv") == 0)
        return id == format->audio_codec || id == format->video_codec;
    // 1 means the codec can be stored and 0 that it cannot; a negative value means that ffmpeg has
    // no information, so it must not be read as a no.
    const int answer = avformat_query_codec(format, AVCodecID(id), FF_COMPLIANCE_NORMAL);
    if (answer >= 0)
        return answer == 1;
    // Containers that do not answer the question.
    const char* name = format->name;
    if (qstrcmp(name, "mpegts") == 0)
        return id == AV_CODEC_ID_AAC || id == AV_CODEC_ID_MP3 || id == AV_CODEC_ID_MP2 || id == AV_CODEC_ID_AC3
               || id == AV_CODEC_ID_EAC3 || id == AV_CODEC_ID_OPUS || id == AV_CODEC_ID_DTS
               || id == AV_CODEC_ID_H264 || id == AV_CODEC_ID_HEVC || id == AV_CODEC_ID_MPEG2VIDEO
               || id == AV_CODEC_ID_MPEG1VIDEO || id == AV_CODEC_ID_DVB_SUBTITLE;
    if (NameIn(name, {"mpeg", "vob", "dvd", "svcd", "vcd"}))
        return id == AV_CODEC_ID_MP2 || id == AV_CODEC_ID_MP3 || id == AV_CODEC_ID_AC3 || id == AV_CODEC_ID_DTS
               || id == AV_CODEC_ID_MPEG1VIDEO || id == AV_CODEC_ID_MPEG2VIDEO || id == AV_CODEC_ID_H264
               || id == AV_CODEC_ID_DVD_SUBTITLE;
    if (NameIn(name, {"ogg", "oga", "opus", "spx"}))
        return id == AV_CODEC_ID_VORBIS || id == AV_CODEC_ID_OPUS || id == AV_CODEC_ID_FLAC
               || id == AV_CODEC_ID_SPEEX || id == AV_CODEC_ID_THEORA;
    // For other containers only the default codecs count. A no is the careful answer: PlanStreams
    // then encodes the sound instead of copying it.
    return id == format->audio_codec || id == format->video_codec || id == format->subtitle_codec;
}

bool HoldsAttachments(const AVOutputFormat* format)
{
    // The name has to match exactly, so WebM, a format of its own in ffmpeg, gets no attachments.
    return format && qstrcmp(format->name, "matroska") == 0;
}

// Looks up the first code of a pair and returns the second: "deu" or "DEU" gives "ger". It works
// one way only, so "ger" gives an empty string, as does a code not listed, and FitToEncoders then
// adds no language option.
QString QuickTimeLanguage(const QString& code)
{
    static const char* const pairs[][2] = {
        {"sqi", "alb"}, {"hye", "arm"}, {"eus", "baq"}, {"mya", "bur"}, {"zho", "chi"}, {"cze", "ces"},
        {"nld", "dut"}, {"fre", "fra"}, {"kat", "geo"}, {"deu", "ger"}, {"ell", "gre"}, {"isl", "ice"},
        {"mkd", "mac"}, {"msa", "may"}, {"fas", "per"}, {"rum", "ron"}, {"slo", "slk"},
        {"bod", "tib"}, {"cym", "wel"},
    };
    for (const auto& pair : pairs) {
        if (code.compare(QLatin1String(pair[0]), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(pair[1]);
    }
    return QString();
}

// Plans picture, sound, subtitles and attachments in that order, which is also the order of the
// output's streams. The plan stays empty, with mapped false, when the input was not probed or the
// list picks its streams itself; added maps would then mix with the caller's.
StreamPlan PlanStreams(const QStringList& args, const MediaFacts& facts, const AVOutputFormat* format)
{
    StreamPlan plan;
    if (!format || !facts.probed || facts.streams.isEmpty() || HasFlag(args, "-map")
        || HasFlag(args, "-filter_complex"))
        return plan;
    plan.mapped = true;
    // Uses the stream's index in the input file: index 3 becomes "-map 0:3".
    auto map = [&plan](int index) { plan.options << QStringLiteral("-map") << QStringLiteral("0:%1").arg(index); };

    // The picture (or a sound file's cover).
    const bool video = !HasFlag(args, "-vn") && format->video_codec != AV_CODEC_ID_NONE;
    // A real video stream goes before a cover, and at most one of the two is mapped.
    if (video && facts.videoStream >= 0)
        map(facts.videoStream);
    else if (video && facts.coverStream >= 0)
        map(facts.coverStream);

    // Every sound stream.
    if (!HasFlag(args, "-an") && format->audio_codec != AV_CODEC_ID_NONE) {
        const QString named = OptionValue(args, {"-c:a", "-acodec", "-codec:a"});
        const bool filtered = HasFlag(args, "-af") || HasFlag(args, "-filter:a");
        // A copy can be cut only between packets and cannot be filtered, so a cut or a filter
        // calls for encoding where an encoder exists.
        const bool changed = filtered || HasFlag(args, "-ss") || HasFlag(args, "-to") || HasFlag(args, "-t");
        const bool rateChosen = HasFlag(args, "-b:a") || HasFlag(args, "-ab");
        // The encoder of the container's default sound codec, for streams that can be neither
        // copied nor kept in their own codec.
        QString fallback;
        if (const AVCodec* codec = avcodec_find_encoder(format->audio_codec))
            fallback = QString::fromLatin1(codec->name);
        for (const StreamFacts& stream : facts.streams) {
            if (stream.kind != 'a')
                continue;
            // FLV, too, holds one sound track: the first is written, the others are asked about.
            if ((HoldsOneSound(format) || qstrcmp(format->name, "flv") == 0) && !plan.sound.isEmpty())
                break;
            const bool takes = ContainerTakes(format, stream.codecId);
            QString encoder = named;
            // Rounded to whole kilobits: 127600 gives (127600 + 500) / 1000 = 128, written "128k".
            // It stays empty when the encoder's default or the list's own rate is to apply.
            QString bitRate;
            // A named encoder other than "copy" takes neither branch: the list's own option
            // already covers all sound streams, so none is added per stream. Under "copy", a
            // stream the container cannot hold is left out.
            if (encoder == QLatin1String("copy")) {
                if (!takes)
                    continue;
            } else if (encoder.isEmpty()) {
                const QString own = takes ? EncoderOf(stream.codecId) : QString();
                // Tried from least to most loss. Untouched AAC going to MP4 is copied; the same
                // stream with -ss is encoded as AAC again; a codec the container refuses gets the
                // fallback.
                if (takes && !changed && !rateChosen) {
                    encoder = QStringLiteral("copy");
                } else if (!own.isEmpty()) {
                    encoder = own;
                    // Re-encoded in its own codec, the sound keeps its bit rate.
                    if (!rateChosen && stream.bitRate > 0 && IsLossy(stream.codecId))
                        bitRate = QStringLiteral("%1k").arg((stream.bitRate + 500) / 1000);
                } else if (takes && !filtered) {
                    encoder = QStringLiteral("copy"); // no encoder for it: copied, cut at packets
                } else {
                    encoder = fallback;
                }
                // With no encoder at all the stream is not mapped, and LeftOutStreams can report
                // it.
                if (encoder.isEmpty())
                    continue;
                // Counts the sounds planned so far, not input indexes: if input streams 1 and 3
                // are sound, they become -c:a:0 and -c:a:1.
                const int n = plan.sound.size();
                plan.options << QStringLiteral("-c:a:%1").arg(n) << encoder;
                if (!bitRate.isEmpty())
                    plan.options << QStringLiteral("-b:a:%1").arg(n) << bitRate;
            }
            map(stream.index);
            // The sound list and the encoder list must grow together, since FitToEncoders reads
            // entry n of both for output sound n.
            plan.sound << stream;
            plan.soundEncoders << encoder;
        }
    }

    // Every subtitle stream, where the output has pictures to show them on; subtitles drawn as
    // pictures fit only the whole picture, not a part cropped from it.
    if (video && !HasFlag(args, "-sn")) {
        int n = 0;
        const QString textEncoder = TextSubtitleEncoder(format);
        const bool cropped = OptionValue(args, {"-vf", "-filter:v"}).contains(QLatin1String("crop="));
        for (const StreamFacts& stream : facts.streams) {
            if (stream.kind != 's' || (cropped && !stream.textSubtitle))
                continue;
            // Copying comes first. Only text can be converted to the text encoder, so picture
            // subtitles the container does not take are left out.
            QString encoder;
            if (ContainerTakes(format, stream.codecId))
                encoder = QStringLiteral("copy");
            else if (stream.textSubtitle && !textEncoder.isEmpty())
                encoder = textEncoder;
            if (encoder.isEmpty())
                continue;
            map(stream.index);
            // The number rises only for mapped subtitles, so it keeps matching the output's own
            // count.
            plan.options << QStringLiteral("-c:s:%1").arg(n++) << encoder;
            plan.subtitles << stream;
        }
    }

    // Attachments (the fonts styled subtitles are drawn in), copied where the container holds them.
    if (HoldsAttachments(format)) {
        for (const StreamFacts& stream : facts.streams) {
            if (stream.kind == 't')
                map(stream.index);
        }
    }
    return plan;
}

// Reports streams by kind and by their number within that kind, from 1. With three sounds and only
// the first mapped, the result is sound 2 and sound 3.
QList<LeftOutStream> LeftOutStreams(const QStringList& args, const MediaFacts& facts)
{
    QList<LeftOutStream> left;
    if (!facts.probed || args.size() < 3)
        return left;
    QSet<int> mapped;
    bool anyMap = false;
    // The bound keeps the last argument, the output name, from being read as an option or its
    // value: with 6 arguments, i stops at 3 and the value at 4.
    for (int i = 0; i + 1 < args.size() - 1; ++i) {
        if (args.at(i) != QLatin1String("-map"))
            continue;
        anyMap = true;
        const QString target = args.at(i + 1);
        if (target.startsWith(QLatin1String("0:")))
            mapped.insert(target.mid(2).toInt());
    }
    // Without any -map ffmpeg picks the streams itself, so this list cannot tell what is missing.
    if (!anyMap)
        return left;
    const AVOutputFormat* format = OutputFormatOf(args);
    // A kind is reported only if the output could have had it: sound switched off by -an, or a
    // container without a sound codec, gives no entry.
    const bool sound = !HasFlag(args, "-an") && format && format->audio_codec != AV_CODEC_ID_NONE;
    const bool subtitles = !HasFlag(args, "-sn") && !HasFlag(args, "-vn") && format
                           && format->video_codec != AV_CODEC_ID_NONE;
    const bool attachments = subtitles && !HoldsAttachments(format);
    int audioNumber = 0, subtitleNumber = 0, attachmentNumber = 0;
    for (const StreamFacts& stream : facts.streams) {
        if (stream.kind == 'a') {
            // Counted before the test, so mapped streams use up numbers too and the number is the
            // stream's place in the input.
            ++audioNumber;
            if (sound && !mapped.contains(stream.index))
                left << LeftOutStream{'a', audioNumber};
        } else if (stream.kind == 's') {
            ++subtitleNumber;
            if (subtitles && !mapped.contains(stream.index))
                left << LeftOutStream{'s', subtitleNumber};
        } else if (stream.kind == 't') {
            ++attachmentNumber;
            if (attachments && !mapped.contains(stream.index))
                left << LeftOutStream{'t', attachmentNumber};
        }
    }
    return left;
}

} // namespace ZvTool
