#include "VlcTransportStream.h"
#include "MpegClock.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

using namespace MpegClock;

constexpr quint8 kSync = 0x47;
constexpr int kPacket = 188;
// A lead beyond this is no multiplexer's buffering but a broken or restarted clock.
constexpr qint64 kMaxLeadMs = 5000;
// Packets in a row that must begin with the sync byte for the data to be taken as a stream of them.
constexpr int kSyncsInRow = 8;

// Whether a stream of the program map is pictures or sound (what the FFmpeg-based engine counts
// the media's start from); descriptors: the stream's n bytes of them.
bool PictureOrSound(uchar type, const uchar* descriptors, int n)
{
    switch (type) {
    case 0x01: case 0x02: case 0x10: case 0x1b: case 0x24: case 0xea: // MPEG-1/2, MPEG-4, H.264, HEVC, VC-1
    case 0x03: case 0x04: case 0x0f: case 0x11: case 0x1c:             // MPEG audio, AAC, LATM, MPEG-4 audio
    case 0x80: case 0x81: case 0x82: case 0x83: case 0x84: case 0x85: case 0x86: case 0x87: case 0xa1: case 0xa2:
        return true; // LPCM, AC-3, DTS, TrueHD, E-AC-3 as Blu-ray discs and camcorders carry them
    case 0x06: // private data: sound where its descriptor says AC-3, E-AC-3, DTS or AAC
        for (int i = 0; i + 2 <= n; i += 2 + descriptors[i + 1]) {
            const uchar tag = descriptors[i];
            if (tag == 0x6a || tag == 0x7a || tag == 0x7b || tag == 0x7c)
                return true;
        }
        return false;
    default:
        return false;
    }
}

// Whether a stream type of a program map is pictures.
bool IsPicture(uchar type)
{
    return type == 0x01 || type == 0x02 || type == 0x10 || type == 0x1b || type == 0x24 || type == 0xea;
}

// The payload of a section beginning in a packet's payload p (n bytes), whole in it: its table id
// at *section, its length through its CRC in *length; false when it goes on in later packets.
bool Section(const uchar* p, int n, const uchar** section, int* length)
{
    if (n < 1 || 1 + p[0] + 3 > n)
        return false;
    const uchar* s = p + 1 + p[0];
    const int size = 3 + (((s[1] & 0x0f) << 8) | s[2]);
    if (s + size > p + n)
        return false;
    *section = s;
    *length = size;
    return true;
}

} // namespace

int VlcTransportStream::PacketSize(const QByteArray& data, int* first)
{
    const auto* d = reinterpret_cast<const uchar*>(data.constData());
    for (int size : {kPacket, kPacket + 4}) {
        const int lead = size - kPacket; // the time code before each packet
        for (int start = 0; start < size; ++start) {
            int k = 0;
            while (k < kSyncsInRow && qint64(start) + qint64(k) * size + lead < data.size()
                   && d[start + k * size + lead] == kSync)
                ++k;
            if (k == kSyncsInRow) {
                *first = start;
                return size;
            }
        }
    }
    return 0;
}

namespace {

// What the start of a transport stream tells of its first program.
struct Program
{
    int clockPid = -1;            // the packet id of its clock references, from its map
    qint64 clock = -1;            // its first clock reference after its map
    std::map<int, bool> streams;  // its streams: whether pictures or sound
    std::map<int, uchar> types;   // and their stream types
    std::map<int, qint64> starts; // the earliest time stamp seen of each of its pictures and sounds
};

// The packet id, whether a unit starts in it, and where its payload begins (kPacket when none), of
// the packet at p; the clock reference it carries in *clock (-1 when none).
struct Packet
{
    int pid = -1;
    bool unitStart = false;
    int payload = kPacket;
    qint64 clock = -1;
};

Packet ReadPacket(const uchar* p)
{
    Packet packet;
    if (p[0] != kSync)
        return packet;
    packet.pid = ((p[1] & 0x1f) << 8) | p[2];
    packet.unitStart = p[1] & 0x40;
    const int control = (p[3] >> 4) & 0x03;
    int payload = 4;
    if (control & 0x02) { // an adaptation field, perhaps with a clock reference
        const int length = p[4];
        if (length >= 7 && (p[5] & 0x10)) {
            const uchar* c = p + 6;
            packet.clock = (qint64(c[0]) << 25) | (qint64(c[1]) << 17) | (qint64(c[2]) << 9) | (qint64(c[3]) << 1)
                | qint64(c[4] >> 7);
        }
        payload = 5 + length;
    }
    packet.payload = (control & 0x01) ? qMin(payload, kPacket) : kPacket;
    return packet;
}

// The presentation time stamp of a unit that starts in a payload of n bytes at u; -1 when none.
qint64 UnitStamp(const uchar* u, int n)
{
    if (n >= 14 && u[0] == 0 && u[1] == 0 && u[2] == 1 && (u[6] & 0xc0) == 0x80 && (u[7] & 0x80) && u[8] >= 5)
        return TimeStamp(u + 9);
    return -1;
}

Program ReadProgram(const QByteArray& data, int packetSize, int first)
{
    Program program;
    const auto* d = reinterpret_cast<const uchar*>(data.constData());
    const int skip = packetSize - kPacket;
    int programMap = -1; // the first program's map's packet id, from the association table
    for (qint64 at = first; at + packetSize <= data.size(); at += packetSize) {
        const uchar* p = d + at + skip;
        const Packet packet = ReadPacket(p);
        if (packet.pid < 0)
            continue;
        if (packet.pid == program.clockPid && program.clock < 0 && packet.clock >= 0)
            program.clock = packet.clock;
        if (!packet.unitStart || packet.payload >= kPacket)
            continue;
        const uchar* u = p + packet.payload;
        const int n = kPacket - packet.payload;
        const uchar* s = nullptr;
        int length = 0;
        if (packet.pid == 0 && programMap < 0 && Section(u, n, &s, &length) && s[0] == 0x00) {
            for (int i = 8; i + 4 <= length - 4; i += 4) {
                if (((s[i] << 8) | s[i + 1]) != 0) { // program 0 names the network table
                    programMap = ((s[i + 2] & 0x1f) << 8) | s[i + 3];
                    break;
                }
            }
        } else if (packet.pid == programMap && program.clockPid < 0 && Section(u, n, &s, &length) && s[0] == 0x02
                   && length >= 16) {
            program.clockPid = ((s[8] & 0x1f) << 8) | s[9];
            for (int i = 12 + (((s[10] & 0x0f) << 8) | s[11]); i + 5 <= length - 4;) {
                const int info = ((s[i + 3] & 0x0f) << 8) | s[i + 4];
                const int end = qMin(i + 5 + info, length - 4);
                const int pid = ((s[i + 1] & 0x1f) << 8) | s[i + 2];
                program.streams[pid] = PictureOrSound(s[i], s + i + 5, end - i - 5);
                program.types[pid] = s[i];
                i += 5 + info;
            }
        } else {
            const auto kind = program.streams.find(packet.pid);
            const qint64 pts = UnitStamp(u, n);
            if (kind == program.streams.end() || !kind->second || pts < 0)
                continue;
            auto seen = program.starts.find(packet.pid);
            if (seen == program.starts.end())
                program.starts[packet.pid] = pts;
            else if (Ticks(pts - seen->second) < 0) // pictures come in decoding order
                seen->second = pts;
        }
    }
    return program;
}

// The earliest time stamp of a program's pictures and sound; -1 when none is known.
qint64 FirstStamp(const Program& program)
{
    if (program.starts.empty())
        return -1;
    qint64 first = program.starts.begin()->second;
    for (const auto& start : program.starts)
        if (Ticks(start.second - first) < 0)
            first = start.second;
    return first;
}

} // namespace

int VlcTransportStream::Lead(const QByteArray& data, int packetSize, int first)
{
    const Program program = ReadProgram(data, packetSize, first);
    const qint64 start = FirstStamp(program);
    if (program.clock < 0 || start < 0)
        return -1;
    const qint64 lead = Ticks(start - program.clock) / kTicksPerMs;
    return lead >= 0 && lead <= kMaxLeadMs ? int(lead) : -1;
}

qint64 VlcTransportStream::Span(const QByteArray& head, const QByteArray& tail, int packetSize, int first)
{
    const Program program = ReadProgram(head, packetSize, first);
    const qint64 start = FirstStamp(program);
    int tailFirst = 0;
    if (start < 0 || PacketSize(tail, &tailFirst) != packetSize)
        return -1;
    // each stream's units in the tail: the latest stamp, and the shortest step between two
    std::map<int, std::vector<qint64>> stamps;
    const auto* d = reinterpret_cast<const uchar*>(tail.constData());
    const int skip = packetSize - kPacket;
    for (qint64 at = tailFirst; at + packetSize <= tail.size(); at += packetSize) {
        const uchar* p = d + at + skip;
        const Packet packet = ReadPacket(p);
        const auto kind = program.streams.find(packet.pid);
        if (kind == program.streams.end() || !kind->second || !packet.unitStart || packet.payload >= kPacket)
            continue;
        const qint64 pts = UnitStamp(p + packet.payload, kPacket - packet.payload);
        if (pts >= 0)
            stamps[packet.pid].push_back(start + Ticks(pts - start));
    }
    // the pictures' end where the tail holds pictures, else the sound's
    bool pictures = false;
    for (const auto& stream : stamps)
        pictures = pictures || IsPicture(program.types.at(stream.first));
    qint64 end = -1;
    for (auto& stream : stamps) {
        if (pictures && !IsPicture(program.types.at(stream.first)))
            continue;
        std::vector<qint64>& times = stream.second;
        std::sort(times.begin(), times.end());
        qint64 step = 0; // a unit's own time: the shortest step between two of them
        for (size_t i = 1; i < times.size(); ++i)
            if (times[i] > times[i - 1] && (step == 0 || times[i] - times[i - 1] < step))
                step = times[i] - times[i - 1];
        end = qMax(end, times.back() + step);
    }
    if (end < start)
        return -1;
    return (end - start) / kTicksPerMs;
}
