#pragma once

#include "zvtool_global.h"

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

// What the tools need to know about an input before they build an ffmpeg argument list, and
// the rules that fit a list to the encoders ffmpeg will use. Every tool goes through the same
// rules, so an odd picture size or a sound the encoder cannot take is handled the same way
// everywhere.
namespace ZvTool {

// One stream of a file, as the argument rules need it.
struct ZVTOOL_EXPORT StreamFacts {
    int index = -1;           // in the file
    char kind = 0;            // 'v' picture, 'a' sound, 's' subtitles, 't' attachment (a font, ...), 0 anything else
    int codecId = 0;          // AVCodecID
    int channels = 0;
    int sampleRate = 0;
    qint64 bitRate = 0;       // bits per second, 0 when the file does not say
    bool cover = false;       // an attached picture
    bool textSubtitle = false; // subtitles stored as text (not as pictures)
    QString layout;           // sound: the channel layout's name ("5.1(side)"), empty when unknown
    QString title;            // the stream's title
    QString language;         // its language code
};

struct ZVTOOL_EXPORT MediaFacts {
    bool valid = false;       // something is known of the file
    bool probed = false;      // ... and it comes from reading the file itself
    bool hasVideo = false;    // a moving picture (covers do not count)
    QSize videoSize;          // that picture upright (display matrix applied), as ffmpeg writes it
    int pixelFormat = -1;     // its decoded pixel format (AVPixelFormat), -1 when unknown
    bool hasAudio = false;
    int audioChannels = 0;    // of the sound ffmpeg picks (the one with most channels)
    int audioSampleRate = 0;
    bool hasCover = false;    // an attached picture (a cover of a sound file)
    qint64 durationMs = -1;
    int bitDepth = 0;         // bits per colour sample of the picture, 0 when unknown
    bool variableFrameRate = false; // pictures come at uneven intervals
    qint64 videoBitRate = 0;  // bits per second of the picture, 0 when unknown
    int videoStream = -1;     // file index of the picture, -1 for none
    int coverStream = -1;     // file index of the cover, -1 for none
    QList<StreamFacts> streams; // every stream, in file order (read from the file only)
    int videoCodecId = 0;     // the picture's codec (AVCodecID), 0 for none
    int fieldOrder = 0;       // the picture's fields: 0 progressive or unknown, 1 top first, 2 bottom first
    QString container;        // the input format's name as ffmpeg reads it ("mpegts", "mpeg", ...)
    qint64 playEndMs = -1;    // where the last picture or sound ends, from the file's start (subtitle
                              // lines that run on and covers left out); -1 when unknown
    QString timecode;         // the start timecode the file states ("10:00:00:00"), empty for none
    int timecodeRateNum = 0;  // the picture rate that timecode counts in
    int timecodeRateDen = 0;
    QSize pixelAspect;        // width : height of one picture element as shown (64:45 on a 16:9 DVD),
                              // upright; invalid where the elements are square or nothing says
    int colorTransfer = 0;    // the picture's transfer characteristic (AVColorTransferCharacteristic)
    int videoProfile = -1;    // the picture's profile as its codec numbers it (ProRes 422 HQ: 3), -1 unknown
    bool alpha = false;       // the picture carries transparency (an alpha plane, or VP8/VP9 alpha beside it)
};

// What a re-encoded picture keeps of the source's.
enum class PictureKeep {
    Playable,   // the written format's widely playable form: 8-bit 4:2:0 (10-bit for HEVC, VP9, AV1)
    Depth,      // the source's bit depth, chroma and transparency wherever the encoder writes them
    Codec,      // the same, and the source's own codec family where the container holds it (ProRes
                // through prores_ks in MOV at the source's profile, VP8/VP9 with transparency)
};

// A picture of `size` elements of the input's picture (upright) in square elements, as it is
// shown: the width follows the elements' shape, made even; `size` itself where they are square.
inline QSize SquarePixelSize(const QSize& size, const MediaFacts& facts)
{
    if (!facts.pixelAspect.isValid() || facts.pixelAspect.isEmpty() || size.isEmpty())
        return size;
    const qint64 shown = (qint64(size.width()) * facts.pixelAspect.width() + facts.pixelAspect.height())
                         / (2 * qint64(facts.pixelAspect.height()));
    return QSize(int(qMax<qint64>(1, shown) * 2), size.height());
}

// A stream of the input the output cannot hold: its kind ('a', 's' or 't' for an attachment)
// and its number among the input's streams of that kind, counted from 1.
struct ZVTOOL_EXPORT LeftOutStream {
    char kind = 0;
    int number = 0;
};

// Reads the streams of a local file in this process (bounded to a few seconds). Facts of a file
// that cannot be opened are not valid.
ZVTOOL_EXPORT MediaFacts ProbeMedia(const QString& path);

// How far before `startMs` an ffmpeg seek placed before the input must aim so that decoding
// starts at a key frame at or before `startMs`, in milliseconds. 0 where a seek to the start
// lands there itself (containers with an index); for MPEG transport and program streams, whose
// seeks land on whatever key frame is near, the margin is found by seeking the file itself (the
// whole of startMs, decoding from the start, when no seek lands before it).
// The cut then seeks to startMs - margin before the input and drops `margin` after decoding
// (see SeeksOnFileTimes for program streams).
ZVTOOL_EXPORT qint64 SeekMarginMs(const QString& path, const MediaFacts& facts, qint64 startMs);

// True for inputs whose picture times after a seek are right only where ffmpeg keeps the file's
// own times (MPEG program streams: pictures without their own time are guessed a few pictures
// off): a cut of such a file seeks with "-copyts -start_at_zero" and places its start, after
// the input, on the file's times.
ZVTOOL_EXPORT bool SeeksOnFileTimes(const MediaFacts& facts);

// The length an argument list writes, in milliseconds: its "-t" (or "-to" less its start after
// the input), else what is left of the input's pictures and sound after its start; -1 when
// unknown.
ZVTOOL_EXPORT qint64 WrittenLengthMs(const QStringList& args, const MediaFacts& facts);

// Ends each subtitle line of a fitted list's subtitle streams ("-c:s:N") at the end of what the
// list writes (see WrittenLengthMs), so that a line running past it does not lengthen the file.
ZVTOOL_EXPORT void ClipSubtitleLines(QStringList& args, const MediaFacts& facts);

// The start timecode of a cut that starts `startMs` into the input, counted on from the
// input's own; empty when the input states none.
ZVTOOL_EXPORT QString ShiftedTimecode(const MediaFacts& facts, qint64 startMs);

// True when a written file opens as media with at least one stream, the check of an output
// before its export counts as successful.
ZVTOOL_EXPORT bool OutputOpens(const QString& path);

// The encoder ffmpeg uses for the video ('v') or sound ('a') of an argument list: the one the
// list names, else the default of the output container; "copy" for a stream copy, empty when
// the list writes no such stream or there is no encoder.
ZVTOOL_EXPORT QString StreamEncoder(const QStringList& args, char kind);

// The even size a picture of `size` must be padded to for the encoder, or an invalid size when
// the encoder takes it as it is (the pixel format it will get decides).
ZVTOOL_EXPORT QSize EvenSizeFor(const QString& encoder, int pixelFormat, const QSize& size);

// A picture size made even, each side rounded down (at least 2).
ZVTOOL_EXPORT QSize EvenSizeDown(const QSize& size);

// The streams of the input that an argument list, fitted by FitToEncoders, leaves out because
// the output cannot hold them (sound tracks beyond the one a sound-only format or FLV holds, subtitles
// a container cannot store, attachments outside Matroska, picture subtitles of a cropped
// picture). Subtitles and attachments are not counted for outputs without pictures.
ZVTOOL_EXPORT QList<LeftOutStream> LeftOutStreams(const QStringList& args, const MediaFacts& facts);

// Fits a complete argument list ("-i", input, ..., output) to the encoders it will run:
//  - a re-encoded picture of `pictureSize` (the size the tool's own options produce; invalid:
//    the input's) that the encoder cannot take at an odd size is padded to the next even size;
//  - sound the encoder cannot take with the input's channels (or at the chosen bit rate) is
//    down-mixed to two channels, or its bit rate raised to the lowest the encoder accepts;
//  - the cover of a sound file is copied as it is;
//  - every sound and subtitle stream the output can hold is kept ("-map"), each in its own codec
//    where the container takes it (copied when nothing changes it: no filter, no cut, no bit
//    rate chosen), else in the encoder the list names or the container's default; the sound
//    re-encoded in its own codec keeps its bit rate; subtitles stored as pictures are left out
//    of a cropped picture (they would be drawn squeezed and moved); attachments (the fonts of
//    styled subtitles) are copied into Matroska, the only container that holds them;
//  - a picture re-encoded into a container whose default is not H.264 (AVI, TS, MPG, FLV, WMV,
//    ...) keeps its own codec where the container takes it, and its bit rate (or a high quality
//    where the file does not state it); HEVC stays HEVC in every container that takes it (at
//    its bit rate where the list asks for no quality); interlaced pictures keep their field
//    order where the encoder can write fields and the height stays, and are deinterlaced
//    otherwise (see Deinterlaces);
//  - a picture re-encoded into ASF (WMV) has no B-frames, so that its times stay right;
//  - sound in a layout the encoder does not take ("5.1(side)" into AAC) gets the standard layout
//    of its channel count; a down-mixed track loses a title that names its former channels;
//  - languages a QuickTime file stores under another code keep their meaning;
//  - a re-encoded picture keeps what `keep` says (see PictureKeep); Playable: 8-bit 4:2:0 (H.264
//    at High profile), 10-bit only for HEVC, VP9 and AV1 from a 10-bit input; a picture of high
//    dynamic range (PQ, HLG) written at 8 bits is tone-mapped and tagged BT.709; pictures at
//    uneven intervals keep their times;
//  - a re-encoded picture that loses the source's transparency does not claim any (the source's
//    "alpha_mode" tag is not carried over).
ZVTOOL_EXPORT QStringList FitToEncoders(QStringList args, const MediaFacts& facts,
                                        const QSize& pictureSize = QSize(),
                                        PictureKeep keep = PictureKeep::Playable);

// The encoder of the source picture's own codec family that keeps it in the output (by its
// name's container): prores_ks for ProRes into MOV, HEVC's where the container takes HEVC, libvpx
// for VP8/VP9 with transparency where the container takes the codec; empty otherwise.
ZVTOOL_EXPORT QString SourceFamilyEncoder(const MediaFacts& facts, const QString& output);

// The filters that map a picture of high dynamic range (PQ or HLG) to the ordinary range,
// BT.709 in `pixelFormat` (a YUV format): the chain every tool writing such a picture at
// 8 bits uses. Empty for a picture of the ordinary range.
ZVTOOL_EXPORT QString ToneMapFilters(const MediaFacts& facts, const QString& pixelFormat);

// True when a list fitted by FitToEncoders deinterlaces the input's picture because the
// encoder cannot write its fields.
ZVTOOL_EXPORT bool Deinterlaces(const QStringList& args, const MediaFacts& facts);

// Adds a filter to the list's video filter chain ("-vf"), making one when there is none.
ZVTOOL_EXPORT void AppendVideoFilter(QStringList& args, const QString& filter);

// The hidden name pattern of an export's partial output.
ZVTOOL_EXPORT QString PartialFileTemplate(const QString& folder, const QString& suffix);
// True when a file name is one of our partial outputs.
ZVTOOL_EXPORT bool IsPartialFileName(const QString& name);
// Marks a partial output as in use for as long as the descriptor stays open (a lock other
// processes see); false when the lock cannot be taken.
ZVTOOL_EXPORT bool HoldPartialFile(int fd);
// Notes a partial output when it is made (its path as the file system names it, whatever the
// encoding of its folder), so that a later start can remove it when this program is killed
// before the partial is removed. Only noted files are ever swept: a file of the user's that
// merely looks like a partial stays.
ZVTOOL_EXPORT void RememberPartialFile(const QByteArray& path);
// Drops the note of a partial output that was placed or removed.
ZVTOOL_EXPORT void ForgetPartialFile(const QByteArray& path);
// Removes the stale noted partial outputs (see RemoveStalePartialFiles) in every folder and
// forgets those that are gone; the number removed. Called once at each start of the player
// and of the tools.
ZVTOOL_EXPORT int SweepPartialFolders();
// The file the notes are kept in.
ZVTOOL_EXPORT QString PartialFileList();
// Removes the noted partial outputs in a folder that no export holds any more (their program
// was killed) and that are older than a few seconds; the number removed.
ZVTOOL_EXPORT int RemoveStalePartialFiles(const QString& folder);

} // namespace ZvTool
