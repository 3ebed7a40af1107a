#pragma once

// Internal to the framework and the media library: the one way every reader of media (the
// player's session, the hover preview, the thumbnail probe) opens an input under a deadline,
// picks its video stream and opens a decoder.

#include "FFmpegHandles.h"
#include "MatroskaAttachments.h"
#include "SafeInput.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <functional>

namespace QtAV {

// A probe of network media (a thumbnail, a hover preview request) gives up after this long, so
// a server that holds on cannot keep a worker thread (or the program's exit, which joins it).
// Each read or write has its own, shorter time-out besides (kNetworkIoTimeoutUs).
constexpr int kProbeDeadlineMs = 20000;

// The interrupt of an input: the blocking calls on it give up at once when cancelled() says so
// (a stop, a newer request, the owner going away) and once the deadline has passed. The reader's
// thread polls it; any thread may start or clear the deadline.
class InputDeadline
{
public:
    explicit InputDeadline(std::function<bool()> cancelled = {})
        : m_cancelled(std::move(cancelled))
    {
    }
    InputDeadline(const InputDeadline&) = delete;
    InputDeadline& operator=(const InputDeadline&) = delete;

    // A deadline ms from now, which also forgets an earlier time-out; none for ms <= 0.
    void start(int ms);
    // No deadline; timedOut() still tells about the last one.
    void clear() { m_atUs = 0; }
    // The calls gave up because the deadline passed (since the last start()).
    bool timedOut() const { return m_timedOut.load(); }
    bool cancelled() const { return m_cancelled && m_cancelled(); }

    // The interrupt callback for libavformat, opaque being the InputDeadline.
    static int interrupt(void* opaque);

private:
    std::function<bool()> m_cancelled;
    std::atomic<int64_t> m_atUs{0}; // av_gettime_relative() clock; 0: none
    std::atomic<bool> m_timedOut{false};
};

// An input opened for reading with its interrupt, which outlives the format context it serves.
// Used by one thread at a time (the deadline excepted).
class MediaInput
{
public:
    // How long opening (reading the stream facts included) may take.
    enum class Deadline {
        // a probe's: kProbeDeadlineMs for network media, none for a local file; it goes on for
        // the reads that follow
        Probe,
        // a player's: OpenOptions::deadlineMs for any input, for the open alone
        OpenOnly,
    };
    struct OpenOptions
    {
        Deadline deadline = Deadline::Probe;
        int deadlineMs = 0;                       // for Deadline::OpenOnly; 0: none
        int64_t ioTimeoutUs = 0;                  // each network read or write; 0: kNetworkIoTimeoutUs
        LocalLinks links = LocalLinks::LocalOnly; // what a local file may name itself
        // the attachments of a local Matroska file the reader is given (the others are not
        // read at all; see FilteredFile); their list is read once while any input of the file
        // is open (SharedMatroskaAttachments)
        AttachmentUse attachments = AttachmentUse::PicturesOnly;
    };
    // The step an open failed at.
    enum Step { Opening, ReadingFacts };

    explicit MediaInput(std::function<bool()> cancelled = {})
        : m_deadline(std::move(cancelled))
    {
    }
    MediaInput(const MediaInput&) = delete;
    MediaInput& operator=(const MediaInput&) = delete;

    // Opens input (a local path or a URL, see OpenSafeInput) and reads its stream facts. 0, or a
    // negative AVERROR with the step that failed in *failedAt (the input stays open when reading
    // its facts failed).
    int open(const QString& input, const OpenOptions& options, Step* failedAt = nullptr);
    int open(const QString& input) { return open(input, OpenOptions()); }
    // Opens input again as open() does (a local file that changed since: a recording still being
    // written); the context open until then stays when the new one fails to open. 0 or a
    // negative AVERROR.
    int reopen(const QString& input, const OpenOptions& options);
    void close()
    {
        m_format.reset();
        m_filtered.reset();
        m_attachments.reset();
    }
    AVFormatContext* format() const { return m_format.get(); }
    // The input is network media (a URL other than file:).
    bool isNetwork() const { return m_network; }
    InputDeadline& deadline() { return m_deadline; }
    // A probe's deadline for the reads from here on (a new request on an input kept open):
    // kProbeDeadlineMs for network media, none for a local file.
    void startProbeDeadline();

private:
    InputDeadline m_deadline; // declared before m_format: the context's interrupt refers to it
    // the attachments of a local file, shared with its other inputs while this one is open
    std::shared_ptr<const MatroskaListing> m_attachments;
    std::unique_ptr<FilteredFile> m_filtered; // the context's own I/O, when it has one
    FormatContextPtr m_format;
    bool m_network = false;
};

enum class VideoPick {
    // the first stream of moving pictures (attached cover pictures are not video)
    First,
    // the stream libavformat ranks best when it is such a stream with a picture size, else the
    // first with a size
    Best,
};
// The video stream to show; -1 when there is none.
int PickVideoStream(const AVFormatContext* format, VideoPick pick);
// Has the demuxer drop the packets of every stream but keep.
void DiscardOtherStreams(AVFormatContext* format, int keep);

// A decoder for the stream with these parameters and time base, not yet opened (a caller may
// give it a device first); null when none can be made, the AVERROR in *error
// (AVERROR_DECODER_NOT_FOUND: no decoder for the codec, AVERROR(ENOMEM): no context, else the
// parameters did not fit).
CodecContextPtr MakeDecoder(const AVCodecParameters* par, AVRational timeBase, int* error = nullptr);
// Opens a decoder made by MakeDecoder: threads >= 0 decodes with frame and slice threads (0 one
// per core, 1 none); threads < 0 leaves the context's own choice. 0 or a negative AVERROR.
int OpenDecoder(AVCodecContext* ctx, int threads);
// MakeDecoder and OpenDecoder in one, for a software decoder with that many threads; null when
// either fails.
CodecContextPtr OpenSoftwareDecoder(const AVCodecParameters* par, AVRational timeBase, int threads);
// Decodes the picture of one packet with a decoder of its own without threads (no frame
// threads' delay, nor threads to start for one picture); a decoder that reorders gives it at the
// end. 0 or a negative AVERROR.
int DecodeAlone(const AVCodecParameters* par, AVRational timeBase, const AVPacket* packet, AVFrame* frame);
// Whether OpenVideoDecoder may decode in hardware with this priority list here ("VAAPI" named
// and a render node present).
bool MayDecodeInHardware(const QStringList& priority);
// The video decoder for the stream, opened after the names in priority, "FFmpeg" coming last:
// "VAAPI" decodes in hardware through a render node (/dev/dri/renderD*), its device made once
// into *device (kept also when the decoder then fails to open), "FFmpeg" in software with frame
// and slice threads, one per core; unknown names are passed over. *name tells which opened;
// null when none did.
CodecContextPtr OpenVideoDecoder(const AVCodecParameters* par, AVRational timeBase, const QStringList& priority,
                                 BufferRefPtr* device, QString* name);
// The single-threaded software decoder the player plays the stream with at normal speed, when
// one thread keeps up with it with room to spare (up to 1080p at 30 pictures a second, or 720p
// at 60; one thread decodes 1080p H.264 about seven times as fast as it plays on a current
// processor); null otherwise, or when it does not open.
CodecContextPtr OpenLeanVideoDecoder(const AVStream* stream);

} // namespace QtAV
