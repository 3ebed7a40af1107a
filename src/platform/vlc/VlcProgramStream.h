#pragma once

#include <QString>

#include <memory>
#include <mutex>
#include <vector>

// libVLC's time of an MPEG program stream (.mpg, .vob) is the time stamp of the last picture it
// read, and it reads the data when the clock reaches the data's own clock reference (the pack's
// SCR). So its time runs ahead of the picture shown by the gap the multiplexer left between a
// picture's time stamp and the clock reference of the pack that carries it: half a second and
// more at the start of a file made with the usual preload, a tenth to three quarters of a second
// in a DVD's variable bit rate, changing as the decoder's buffer fills and empties. This reads
// that gap from the file itself, around the byte libVLC has read to (its position), so that the
// player tells the time of the picture shown. It reads an MPEG transport stream's lead as well,
// which holds for the whole file (see VlcTransportStream.h); other files are left as they are.
class VlcProgramStreamLead
{
public:
    // The gaps found in a stretch of a file: for each packet that starts a picture (it carries
    // the picture's time stamp), its byte offset and the gap in milliseconds between that time
    // stamp and the clock reference libVLC reads at until it gets to the next such packet.
    struct Stretch
    {
        enum Container { Other, ProgramStream, TransportStream };
        Container container = Other; // told by the file's first bytes
        bool whole = false;         // the gaps hold for the whole file
        qint64 size = -1;           // of the file
        qint64 begin = -1;          // the bytes read: [begin, end)
        qint64 end = -1;
        std::vector<std::pair<qint64, int>> gaps;
        qint64 span = -1; // of a transport stream, its pictures' and sound's (VlcTransportStream::Span)
    };

    // Reads up to bytes of file from offset on (and its first bytes, to tell whether it is a
    // program stream at all); of a transport stream, its first bytes and one gap at offset 0 for
    // the whole file, and its last bytes for its span. Reads on the calling thread.
    static Stretch Read(const QString& file, qint64 offset, qint64 bytes);

    // What a player keeps of one media: the stretch read last. Shared with the reads under way.
    class Table
    {
    public:
        explicit Table(const QString& file)
            : m_file(file)
        {
        }
        const QString& file() const { return m_file; }
        // Whether the media is known to be a program or transport stream (false until the first
        // read).
        bool recognised() const;
        // Whether it is known to be a program stream.
        bool programStream() const;
        // Whether it is known to be a transport stream.
        bool transportStream() const;
        // A transport stream's span of pictures and sound in milliseconds, -1 when unknown.
        qint64 span() const;
        // The lead that holds for the whole file (a transport stream's), else 0.
        int wholeGap() const;
        // The file's size, -1 until the first read.
        qint64 size() const;
        // The gap at a byte offset: of the last picture packet at or before it in the stretch
        // read, else the nearest one known; 0 when none is.
        int gapAt(qint64 offset) const;
        // Whether a read starting at offset is wanted: the stretch does not reach well past it.
        bool wantsRead(qint64 offset) const;
        // A read started/finished; false when one is under way already.
        bool beginRead();
        void take(Stretch stretch);

    private:
        const QString m_file;
        mutable std::mutex m_lock;
        Stretch m_stretch;
        int m_lastGap = 0;
        bool m_known = false;
        bool m_reading = false;
    };

    // The bytes read around a place: a little before it (libVLC's position is the end of the data
    // it took, the picture packet it took last lies before it) and well after it.
    static constexpr qint64 kReadBefore = 64 * 1024;
    static constexpr qint64 kReadBytes = 1024 * 1024;
    // The last bytes of a transport stream read for the end of its pictures and sound.
    static constexpr qint64 kReadTail = 1024 * 1024;
};
