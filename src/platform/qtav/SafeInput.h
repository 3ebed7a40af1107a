#pragma once

// Internal to the framework and the media library: how an input is handed to libavformat so
// that neither its name nor a server can steer the demuxer anywhere unsafe.

#include <QByteArray>
#include <QString>
#include <cstdint>

struct AVDictionary;
struct AVFormatContext;
struct AVIOContext;

namespace QtAV {

// Each read or write on a network connection gives up after this long (microseconds).
constexpr int64_t kNetworkIoTimeoutUs = 10 * 1000 * 1000;

// The system's CA bundle; nullptr where none is found.
const char* SystemCaFile();

// Certificate checks against the system CA file and an I/O time-out for a network connection.
void AddConnectionOptions(AVDictionary** options, int64_t ioTimeoutUs = kNetworkIoTimeoutUs);

// The io_open hook for network inputs: every connection a demuxer opens itself (playlist
// segments, keys) checks certificates and times out (after the demuxer's own time-out where it
// passes one on, else kNetworkIoTimeoutUs).
int CheckedIoOpen(AVFormatContext* s, AVIOContext** pb, const char* url, int flags, AVDictionary** options);

// What libavformat is given to open: a local file as an explicit "file:" URL (so a name with a
// colon is never taken for a protocol), a URL as it is (*network set).
QByteArray ResolveInput(const QString& input, bool* network);

// A local file opened for reading only when it is a plain file (through any symlinks), without
// waiting: a FIFO is never opened to wait for a writer, a device or a folder is closed at once.
// The descriptor (close-on-exec), or -1.
int OpenPlainFile(const QByteArray& path);

// What a local input may name itself (a playlist's entries, a saved stream link).
enum class LocalLinks {
    LocalOnly,      // local files only: a probe of a local file never goes online
    MayNameNetwork, // also network locations, as a player opens them
};

// Opens a resolved input for reading, with the rule players keep for playlists: network media
// open through network protocols only and never reach a local file, whatever their playlists
// name; a local file opens through the file protocol, and what it names itself may be local
// files and, with LocalLinks::MayNameNetwork, network locations, which then get every check
// network media get. Every network connection, also the ones the demuxer opens itself
// (playlist segments, keys), verifies certificates and has the I/O time-out ioTimeoutUs (0:
// kNetworkIoTimeoutUs). interrupt(opaque) becomes the context's interrupt callback (opaque must
// outlive the context). A local file may be read through customIo (which must outlive the
// context and is not closed with it). On success *out holds the opened context; on failure a
// negative AVERROR.
int OpenSafeInput(const QByteArray& url, bool network, int (*interrupt)(void*), void* opaque,
                  AVFormatContext** out, int64_t ioTimeoutUs = 0, LocalLinks links = LocalLinks::LocalOnly,
                  AVIOContext* customIo = nullptr);

} // namespace QtAV
