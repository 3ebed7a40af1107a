#pragma once

// Internal to the player: the threads and queues of one opened media.

#include "AVClock.h"
#include "AVError.h"
#include "BytePlaces.h"
#include "Decoder.h"
#include "FFmpegHandles.h"
#include "FilterChain.h"
#include "FrameQueue.h"
#include "MediaInput.h"
#include "PacketQueue.h"
#include "SessionGate.h"
#include "Statistics.h"
#include "VideoFrame.h"

#include <QList>
#include <QStringList>
#include <QVariantList>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace QtAV {

class AudioOutput;
class FramePreparer;

struct SessionConfig {
    QString url;
    AudioOutput* audioOutput = nullptr; // outlives the session
    std::shared_ptr<AudioFilterChain> audioFilters;
    QStringList decoderPriority;
    int audioStream = 0;
    int openTimeoutMs = 15000;
    int readTimeoutMs = 15000;
    std::shared_ptr<FramePreparer> preparer; // converts pictures for the renderer, may be null
};

// Called on the worker threads; the player turns them into queued calls on the GUI thread.
struct SessionCallbacks {
    std::function<void(const Statistics&, const QVariantList&)> opened;
    std::function<void(const AVError&)> openFailed;
    std::function<void(const AVError&)> playError;
    std::function<void()> frameReady;
    std::function<void(int serial)> ended;
};

// The threads of one opened media: demux (opens the input, then reads it into the packet
// queues), video (decodes into the frame queue), present (times the pictures on the clock and
// hands them to the GUI thread) and audio (decodes and writes the sound, AudioWriter). Their
// shared state is the gate (abort, serial, wake-up), the queues and the clock, which carries
// the serial of the position it times.
class PlayerSession
{
public:
    PlayerSession(const SessionConfig& config, AVClock* clock, std::shared_ptr<FilterChain> filters,
                  SessionCallbacks callbacks);
    ~PlayerSession(); // aborts and joins every thread

    void start();
    void abort();
    // GUI thread: while the input is still opening (a name that may block in the system, a
    // server that holds on), aborts the session and lets it go: from here on it touches
    // nothing of the player's (no callback, no audio output, no clock), so it may end on any
    // thread, whenever its open returns. False, and nothing changed, once the open is over.
    bool detachWhileOpening();
    // GUI thread: aborts the session and waits up to waitMs for its demux thread to end; true
    // when it ended (the destruction then joins every thread at once). False when the demux
    // thread is still in a call that does not give up on the abort (a read on a hung mount): the
    // session's other threads are joined and it is let go as by detachWhileOpening, to end on
    // any thread whenever that call returns.
    bool finish(int waitMs);
    // GUI thread: accurate seek to seconds from the container start.
    void seek(double seconds);
    int serial() const { return m_gate.serial.load(); }
    // GUI thread: pause or speed changed.
    void wake();
    // GUI thread: the picture waiting to be shown (invalid when none).
    FrameItem takeFrame();

    // GUI thread, while playing: the wait for data (the player holds the clock meanwhile). The
    // media runs short when the running clock has reached the end of what was decoded of a
    // stream played, none of that stream is queued and the input is being read for more (a
    // network stream slower than the media, or one that stalled): *holdAt is then where its
    // pictures or sound stopped (-1 when nothing was decoded since the start or the last seek).
    // A stream whose data pause (it ended before the others, or lies apart from them) counts
    // for neither this nor the end of the wait.
    bool runsShort(double* holdAt) const;
    // The wait ends when every stream played has kResumeSeconds queued ahead of the clock (or
    // a full queue), when the reader waits for room, or once the input ended or failed (what
    // was read then plays to its end).
    bool hasEnoughAgain() const;
    static constexpr double kResumeSeconds = 2.0;
    // GUI thread: a read of the input failed for the position played (a broken connection, a
    // read time-out): what was read plays out, then the failure is reported.
    bool inputFailed() const;

    bool isSeekable() const { return m_seekable.load(); }
    // Any thread: the picture handed to the renderer last (invalid before the first).
    VideoFrame lastShownFrame() const { return m_frames.lastShown(); }
    // GUI thread: the renderer changed (null: none, or one that prepares nothing).
    void setPreparer(std::shared_ptr<FramePreparer> preparer);

    // GUI thread, after the open: switches to the audio stream with this number (0-based among
    // the audio streams) from the next seek on; false for a number that does not exist. The
    // facts of the stream are written into *stats.
    bool setAudioStream(int number, Statistics* stats);

private:
    enum EndKind { VideoEnd, AudioEnd };
    // How far a stream played reaches for the position with serial: the end (seconds from the
    // container start) of what was queued of it or of what was decoded of it (pictures sent to
    // the presenter, sound written to the output); -1 while unknown.
    struct Reach {
        int serial = -1;
        double end = -1;
    };
    enum ReachKind { VideoReach = 0, AudioReach = 1 };
    // Any worker thread: the reach of a stream moved on to end (older serials are ignored).
    void noteReach(Reach* reach, int serial, double end);
    // The reach for serial, -1 when none is known for it.
    double reachFor(const Reach& reach, int serial) const;
    // The latest end queued of the streams played for serial, -1 when none.
    double furthestQueued(int serial) const;
    // A stream of kind is played and its data do not pause behind the others' (furthest): its
    // queued and decoded reach for serial are then in *queued and *decoded.
    bool reachesFor(ReachKind kind, int serial, double furthest, double* queued, double* decoded) const;
    // A stream whose queued data end this far before another's pauses in the data.
    static constexpr double kPauseInDataSeconds = 3.0;
    // Names a session thread ("zv-..."), as tools and the tests see it (/proc/<pid>/task/*/comm).
    static void NameThread(std::thread& thread, const char* name);
    // demux thread
    void demuxLoop();
    // Opens the input, picks the streams and opens their decoders, and fills in the facts;
    // false with *error (or none when the session was let go or aborted meanwhile).
    bool open(AVError* error, Statistics* stats, QVariantList* audioTracks);
    bool openInput(AVError* error);
    bool selectStreams(AVError* error, QString* decoderName);
    int startAudioNumber() const;
    void fillStatistics(const QString& decoderName, Statistics* stats, QVariantList* audioTracks);
    // The input's open is over; false when the player let the session go.
    bool leaveOpening();
    // Demux thread: runs touch (which may use the player's callbacks, clock and audio output)
    // unless the player let the session go; false then.
    template <typename Touch>
    bool withPlayer(Touch touch)
    {
        std::lock_guard<std::mutex> lock(m_openMutex);
        if (m_detached)
            return false;
        touch();
        return true;
    }
    // Reads the input up to the first packet of the video stream (the packets are kept for
    // the queues) and, when it is a key frame, decodes it alone into m_lead.
    void decodeLeadPicture(int videoIndex);
    // Reads the next packet under the read time-out; 0 or a negative AVERROR.
    int readPacket(AVPacket* packet);
    void seekInput(double target, double from, int serial);
    // Seeks by bytes a stream whose packets carry no times (BytePlaces.h). Returns the time of
    // the first picture read next, sets *target to the place the pictures are decoded up to and
    // *first to a packet read already that comes first after the flush (none when null).
    double seekBytes(double* target, double from, int serial, PacketPtr* first);
    bool seekToByte(int64_t pos);
    // Reads on from where the input was sought by time to the first key frame of the video
    // stream; when it comes after target (or none comes), seeks back further with seekTime and
    // reads again, as far as the start. *kept gets the packets to queue: the key frame and the
    // sound read before it. False (nothing kept) when no key frame at or before target was found
    // or a seek failed.
    bool toKeyBefore(double target, const std::function<bool(double)>& seekTime, std::vector<PacketPtr>* kept);
    // Reads (and drops) packets from where the input was sought: true when it ends before a
    // packet of the stream played at or after seconds.
    bool endsBefore(double seconds);
    // Reads (and drops) packets, their times and key frames noted, until done() (or a bound).
    void readOn(const std::function<bool()>& done);
    // Reads (and drops) packets up to a key frame of the video stream, returned in *key.
    bool readToKey(PacketPtr* key);
    double packetSeconds(const AVPacket* packet) const;
    // The position sought lands at seconds, not at the target asked for: the clock holds there.
    void placeClock(double seconds, int serial);
    void queuePacket(PacketPtr& packet, int serial);
    bool queuesFull() const;
    // --- a local file still being written (PlayerSessionGrowing.cpp), demux thread
    // Follows the local file opened (not network media) from here on.
    void startFollowing();
    bool follows() const { return !m_followFile.isEmpty(); }
    // A packet read: queued once the next one is read (the one read last before the input ended
    // may be cut short where the writer is writing), or dropped when it was queued already
    // before reading went on.
    void queueFollowed(PacketPtr& packet, int serial);
    // The input ended. While the file's writer writes (it changed within kWriterDoneMs), waits
    // for it to change: true when it did and reading goes on from the packets queued last (a
    // container indexed at the open is opened again first). False at the end of the input, and
    // at a seek or the abort, which the read loop then takes.
    bool followWriter();
    // Before a seek: what was held or queued is forgotten; in a file that changed since the open,
    // a container indexed at the open is opened again, and (toLastPicture) a target past the last
    // picture there is brought back to it.
    void refreshForSeek(double* target, bool toLastPicture);
    bool reopenInput();
    bool readsOnFromQueued();
    void noteQueued(const AVPacket* packet);
    bool queuedAlready(const AVPacket* packet);
    // A packet read short where the file ended (the writer writing it then).
    bool cutShort(const AVPacket* packet);
    // A file whose writer has written nothing for this long is written to its end.
    static constexpr int kWriterDoneMs = 5000;
    // A decoder context for the stream from the parameters copied at the open, not yet opened.
    CodecContextPtr makeDecoder(int streamIndex) const;
    bool openAudioDecoder(int streamIndex); // demux thread at the open, then the audio thread
    // video and present threads
    void videoLoop();
    double showLeadPicture();
    void presentLoop();
    // presenter: a picture was skipped as late
    void noteLate();
    // The size, format and colours of the stream's pictures, for the renderer to set up with.
    struct PictureShape {
        int width = 0;
        int height = 0;
        int format = -1;
        AVRational sampleAspect{0, 1};
        int colorRange = 0;
        int colorSpace = 2; // unspecified
        int rotation = 0;
    };
    static PictureShape ShapeOf(const AVCodecParameters* par, AVRational containerAspect, int rotation);
    // The picture decoded is shown with the pixel shape the container states, else its own.
    void giveShownAspect(AVFrame* frame) const;
    // Has the renderer set up its conversion on a thread of its own while the open goes on.
    void startWarmUp(const PictureShape& shape);
    void warmUpPreparer(const PictureShape& shape);
    void prepare(VideoFrame& frame);
    void handOver(const FrameItem& item);
    void handOverPreview(const FrameItem& item);
    bool waitUntil(double mediaTime, int serial);
    void processFilters(VideoFrame& frame);
    bool sendFrame(FrameItem item);
    // Runs the frame filters on the picture and queues it; false when it was dropped (a newer
    // seek, the abort).
    bool sendPicture(VideoFrame frame, int serial, bool seekFrame);
    // audio thread
    void audioLoop();
    // any worker thread
    void markEnded(EndKind kind, int serial);
    // Ends the clock's hold for serial (any when negative) and wakes the threads waiting for
    // the clock to run.
    void release(int serial);

    SessionConfig m_config;
    AVClock* m_clock;
    std::shared_ptr<FilterChain> m_filters;
    SessionCallbacks m_cb;

    SessionGate m_gate{m_clock}; // abort, serial, wake-up
    // Guards the two below; held by the demux thread while it touches the player's things.
    std::mutex m_openMutex;
    bool m_opening = true;
    bool m_detached = false;
    // The demux thread has ended (its work done; it may still be joined).
    std::mutex m_demuxEndMutex;
    std::condition_variable m_demuxEndCond;
    bool m_demuxEnded = false;
    std::atomic<bool> m_seekable{false};
    // The demux thread is in a read of the input, and the serial it read to the end last.
    std::atomic<bool> m_reading{false};
    std::atomic<int> m_inputEndSerial{-1};
    // Reach of the video and the audio stream: queued and decoded. Guarded by m_reachMutex.
    mutable std::mutex m_reachMutex;
    Reach m_queued[2];
    Reach m_decoded[2];

    // The seek request from the GUI thread to the demux thread, and the demux thread's wait.
    std::mutex m_seekMutex;
    std::condition_variable m_demuxCond;
    std::atomic<bool> m_demuxWaitsForRoom{false}; // the demux thread waits for the queues to drain
    bool m_seekRequested = false;
    double m_seekTarget = 0;
    double m_seekFrom = 0; // the place played when the seek was asked for
    int m_seekSerial = 0;

    std::mutex m_handMutex;
    FrameItem m_pending;
    bool m_posted = false;

    std::mutex m_preparerMutex;
    std::shared_ptr<FramePreparer> m_preparer;

    // Touched by the demux thread only (the other threads use the copies below, made at the
    // open before they start); its interrupt gives up on the abort and at the deadline.
    MediaInput m_input{[this] { return m_gate.abort.load(); }};
    // The parameters and time base of every stream, copied at the open.
    std::vector<CodecParametersPtr> m_params;
    std::vector<AVRational> m_timeBases;
    // The facts of each audio stream (audio and audio_only), made at the open.
    QList<Statistics> m_audioStats;

    PacketQueue m_packets;
    PacketQueue m_audioPackets;
    Decoder m_videoDecoder{&m_packets, &m_gate.abort, &m_gate.serial};
    Decoder m_audioDecoder{&m_audioPackets, &m_gate.abort, &m_gate.serial}; // the audio thread's once it runs
    int m_lateWhileLean = 0;               // presenter: pictures skipped as late while the lean decoder decoded
    std::atomic<bool> m_leanGivenUp{false}; // the frame threads decode the rest of this media
    int m_audioDecoderStream = -1;         // the stream m_audioDecoder decodes
    std::atomic<int> m_audioStream{-1};    // container index of the audio stream read
    QList<int> m_audioIndexes;             // container indexes of the audio streams
    bool m_hasAudio = false;
    mutable std::mutex m_endMutex;
    int m_videoEndSerial = -1;
    int m_audioEndSerial = -1;
    int m_endReportedSerial = -1;
    // A read that failed (a broken connection, a server that stopped sending) for the serial
    // m_readErrorSerial: what was read before it still plays, and its end is reported as this
    // error. Guarded by m_endMutex.
    AVError m_readError;
    int m_readErrorSerial = -1;
    BufferRefPtr m_hwDevice;
    int m_videoStream = -1;
    double m_startTime = 0;     // container start, seconds
    double m_duration = 0;      // seconds, 0 when unknown
    double m_frameDuration = 0.04;
    // Demux thread: whether the video stream's packets carry times (-1 until one is read), and
    // where the times of a stream whose packets carry none lie in its bytes.
    int m_videoTimed = -1;
    BytePlaces m_bytePlaces;
    int m_rotation = 0; // display matrix of the video stream, counter-clockwise degrees
    AVRational m_containerAspect{0, 1}; // the pixel shape the container states for the video stream
    bool m_hasVideo = false;

    // The local file followed while its writer writes (empty: none), its size when its demuxer
    // began reading it last, and whether it changed since the open.
    QString m_followFile;
    qint64 m_followSize = -1;
    bool m_followChanged = false;
    // Of each stream, the packet queued last since the start or the last seek (its byte offset
    // and time, INT64_MIN for none), and whether packets up to it are read again and dropped.
    struct QueuedMark {
        int64_t pos = -1;
        int64_t ts = INT64_MIN;
        bool skip = false;
    };
    std::vector<QueuedMark> m_queuedMarks;
    PacketPtr m_held; // the packet read last, while m_holding
    bool m_holding = false;

    // The packets read at the open, before the streams were chosen, and the failure of the read
    // that ended them (handled by the read loop like any other).
    std::vector<PacketPtr> m_earlyPackets;
    int m_earlyReadResult = 0;
    // The first picture, decoded alone at the open; the video thread sends it first.
    FramePtr m_lead;
    bool m_warmedUp = false; // the renderer set up at the open

    FrameQueue m_frames{3};
    std::thread m_warmUpThread; // at the open
    std::thread m_demuxThread;
    std::thread m_videoThread;
    std::thread m_presentThread;
    std::thread m_audioThread;
};

} // namespace QtAV
