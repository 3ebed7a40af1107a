#pragma once

// What the parts of the libVLC engine (QtVlcMedia*.cpp) share; not exported.

#include <QString>

namespace QtVlcMediaParts {

// How long a media may take from its open to its start: a local file starts at once unless
// libVLC finds nothing to play in it, or has much to read first (large attachments, a large
// subtitle track), which it is given for as long as its reading goes on (ReadProgress); a network
// stream gets what the other engine gives it.
constexpr int kLocalOpenDeadlineMs = 3000;
constexpr int kNetworkOpenDeadlineMs = 15000;

// The file system name of a path or file: URL (a path that exists is taken as it is).
QString LocalName(const QString& path);

// A local name that is no plain file (a FIFO, a device, /dev/zero through a link, a folder)
// is never handed to libVLC: opening or reading it may block its threads for good, and a
// stop would then wait for them.
bool IsRefusedLocalName(const QString& path);

// An MP4 or QuickTime file on an HTTP server (by the name in its address). libVLC's own reader
// of these reads a network file in large blocks: on a link little faster than the stream it
// sits on its first picture for many seconds, waits as long again later, and after such a wait
// its clock drops the pictures that came late and ends the stream before its end. Such a media
// is read by FFmpeg's reader in libVLC (its avformat module), which reads the data as it comes.
bool IsNetworkIsoMedia(const QString& path);

} // namespace QtVlcMediaParts
