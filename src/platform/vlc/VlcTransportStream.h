#pragma once

#include <QByteArray>

// libVLC's time of an MPEG transport stream (.ts, .m2ts, .mts) is its clock: the clock reference
// (PCR) of the program it read last, counted from the program's first one. It reads the data as
// its clock reaches the data's clock reference, and shows a picture as the clock reaches the
// picture's time stamp, so the picture shown is the one stamped with the clock reference it reads
// at. Counted from the first time stamp, as the picture's time is, libVLC's time therefore runs
// ahead of the picture by the gap the multiplexer left between the program's first clock
// reference and its first time stamp (its mux delay: 0.7 s by default in ffmpeg, a second in some
// camcorders). Unlike a program stream's, that lead holds for the whole file: where the buffering
// of a constant-rate multiplex changes (the gap between a picture's stamp and the clock it is read
// at), libVLC's time stays that much ahead all the same (measured: a gap dropping from 0.74 to
// 0.56 s and back left the lead at 0.71-0.75 s). This reads it from the file's first bytes.
namespace VlcTransportStream {

// The bytes of each packet in data read from a file's start: 188, or 192 where a time code comes
// before each (.m2ts, .mts); 0 when the data is no transport stream. The first whole packet starts
// at *first.
int PacketSize(const QByteArray& data, int* first);

// The lead in milliseconds of libVLC's time over the picture's: the earliest time stamp of the
// first program's pictures and sound less the program's first clock reference after its program
// map, read from data (a file's start) of packets of that size; -1 when data does not tell it.
int Lead(const QByteArray& data, int packetSize, int first);

// The span in milliseconds of the first program's pictures and sound, as the FFmpeg-based engine
// counts it: from their earliest time stamp (read from head, a file's start) to the end of the
// last unit in tail (the file's last bytes: its latest stamp and a unit's own time, the shortest
// step between two stamps of its stream); -1 when the data does not tell it. libVLC's length runs
// to the last unit's stamp, not to its end.
qint64 Span(const QByteArray& head, const QByteArray& tail, int packetSize, int first);

} // namespace VlcTransportStream
