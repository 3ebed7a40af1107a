#include "VlcProgramStream.h"

#include "VlcTransportStream.h"
#include "MpegClock.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>

namespace {

using namespace MpegClock;

// A gap beyond this is no multiplexer's buffering but a broken or restarted clock.
constexpr qint64 kMaxGapMs = 5000;

// The clock reference of a pack header whose 0x000001BA starts at p (n bytes from there), and
// the header's length; -1 when it is cut off or no pack header.
qint64 PackClock(const uchar* p, qint64 n, int* length)
{
    if (n >= 14 && (p[4] & 0xc0) == 0x40) { // MPEG-2
        *length = 14 + (p[13] & 0x07);
        return (qint64((p[4] >> 3) & 0x07) << 30) | (qint64(p[4] & 0x03) << 28) | (qint64(p[5]) << 20)
            | (qint64(p[6] >> 3) << 15) | (qint64(p[6] & 0x03) << 13) | (qint64(p[7]) << 5) | qint64(p[8] >> 3);
    }
    if (n >= 12 && (p[4] & 0xf0) == 0x20) { // MPEG-1
        *length = 12;
        return TimeStamp(p + 4);
    }
    return -1;
}

// The time stamp of a packet's payload header (n bytes after its length field); -1 when none.
qint64 PacketTime(const uchar* p, qint64 n)
{
    if (n >= 8 && (p[0] & 0xc0) == 0x80) // MPEG-2 header
        return (p[1] & 0x80) && p[2] >= 5 ? TimeStamp(p + 3) : -1;
    qint64 i = 0; // MPEG-1 header: stuffing, the buffer size, then the stamps
    while (i < n && i < 16 && p[i] == 0xff)
        ++i;
    if (i + 2 <= n && (p[i] & 0xc0) == 0x40)
        i += 2;
    return i + 5 <= n && (p[i] & 0xe0) == 0x20 ? TimeStamp(p + i) : -1;
}

// A player's location as a local path.
QString LocalPath(const QString& location)
{
    const QUrl url(location, QUrl::TolerantMode);
    return url.isValid() && url.isLocalFile() && !QFileInfo::exists(location) ? url.toLocalFile() : location;
}

} // namespace

VlcProgramStreamLead::Stretch VlcProgramStreamLead::Read(const QString& file, qint64 offset, qint64 bytes)
{
    Stretch stretch;
    const QString path = LocalPath(file);
    // only a plain file: opening a pipe would wait for a writer
    QFile input(path);
    if (!QFileInfo(path).isFile() || !input.open(QIODevice::ReadOnly))
        return stretch;
    static const QByteArray kPack("\x00\x00\x01\xba", 4);
    const QByteArray head = input.read(8 * 192 + 192);
    int first = 0;
    const int packetSize = VlcTransportStream::PacketSize(head, &first);
    stretch.container = head.startsWith(kPack) ? Stretch::ProgramStream
        : packetSize > 0                       ? Stretch::TransportStream
                                               : Stretch::Other;
    stretch.size = input.size();
    if (stretch.container == Stretch::TransportStream) {
        if (!input.seek(0))
            return stretch;
        const QByteArray data = input.read(bytes);
        stretch.whole = true;
        stretch.begin = 0;
        stretch.end = data.size();
        const int lead = VlcTransportStream::Lead(data, packetSize, first);
        if (lead >= 0)
            stretch.gaps.emplace_back(0, lead);
        const qint64 tailFrom = qMax<qint64>(0, stretch.size - kReadTail);
        if (input.seek(tailFrom))
            stretch.span = VlcTransportStream::Span(data, input.read(kReadTail), packetSize, first);
        return stretch;
    }
    offset = qBound<qint64>(0, offset, stretch.size);
    if (stretch.container != Stretch::ProgramStream || !input.seek(offset))
        return stretch;
    const QByteArray data = input.read(bytes);
    stretch.begin = offset;
    stretch.end = offset + data.size();
    const auto* d = reinterpret_cast<const uchar*>(data.constData());
    const qint64 n = data.size();
    struct Start
    {
        qint64 offset; // of a packet that starts a picture
        qint64 pts;    // that picture's time stamp
        qint64 clock;  // the clock reference of the pack that carries it
    };
    std::vector<Start> starts;
    qint64 clock = -1; // of the pack read last; nothing counts before the first one
    for (qint64 i = 0; i + 6 <= n;) {
        if (d[i] != 0 || d[i + 1] != 0 || d[i + 2] != 1) {
            ++i;
            continue;
        }
        const uchar code = d[i + 3];
        if (code == 0xba) {
            int length = 0;
            const qint64 scr = PackClock(d + i, n - i, &length);
            if (scr >= 0) {
                clock = scr;
                i += length;
            } else {
                ++i;
            }
            continue;
        }
        if (clock < 0 || code < 0xbb) {
            ++i;
            continue;
        }
        const qint64 length = (qint64(d[i + 4]) << 8) | d[i + 5];
        if ((code & 0xf0) == 0xe0) { // a picture stream's packet
            const qint64 pts = PacketTime(d + i + 6, qMin(length, n - i - 6));
            if (pts >= 0)
                starts.push_back({offset + i, pts, clock});
        }
        i += 6 + length;
    }
    // libVLC has read past the packet that starts the picture it tells the time of, and not yet
    // to the one that starts the next: the clock it reads at is halfway between theirs, on average
    for (size_t k = 0; k + 1 < starts.size(); ++k) {
        const qint64 clockThere = starts[k].clock + Ticks(starts[k + 1].clock - starts[k].clock) / 2;
        const qint64 gap = Ticks(starts[k].pts - clockThere) / kTicksPerMs;
        if (gap >= 0 && gap <= kMaxGapMs)
            stretch.gaps.emplace_back(starts[k].offset, int(gap));
    }
    return stretch;
}

bool VlcProgramStreamLead::Table::recognised() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_stretch.container != Stretch::Other;
}

bool VlcProgramStreamLead::Table::programStream() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_stretch.container == Stretch::ProgramStream;
}

bool VlcProgramStreamLead::Table::transportStream() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_stretch.container == Stretch::TransportStream;
}

qint64 VlcProgramStreamLead::Table::span() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_stretch.span;
}

int VlcProgramStreamLead::Table::wholeGap() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_stretch.whole && !m_stretch.gaps.empty() ? m_stretch.gaps.front().second : 0;
}

qint64 VlcProgramStreamLead::Table::size() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_stretch.size;
}

int VlcProgramStreamLead::Table::gapAt(qint64 offset) const
{
    std::lock_guard<std::mutex> hold(m_lock);
    const auto& gaps = m_stretch.gaps;
    if (gaps.empty())
        return m_lastGap;
    auto after = std::upper_bound(gaps.begin(), gaps.end(), offset,
                                  [](qint64 at, const std::pair<qint64, int>& gap) { return at < gap.first; });
    return after == gaps.begin() ? gaps.front().second : std::prev(after)->second;
}

bool VlcProgramStreamLead::Table::wantsRead(qint64 offset) const
{
    std::lock_guard<std::mutex> hold(m_lock);
    if (m_reading || (m_known && (m_stretch.container == Stretch::Other || m_stretch.whole)))
        return false;
    return !m_known || offset < m_stretch.begin + kReadBefore / 2 || offset > m_stretch.end - kReadBytes / 2;
}

bool VlcProgramStreamLead::Table::beginRead()
{
    std::lock_guard<std::mutex> hold(m_lock);
    if (m_reading)
        return false;
    m_reading = true;
    return true;
}

void VlcProgramStreamLead::Table::take(Stretch stretch)
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_reading = false;
    m_known = true;
    if (!m_stretch.gaps.empty())
        m_lastGap = m_stretch.gaps.back().second;
    m_stretch = std::move(stretch);
}
