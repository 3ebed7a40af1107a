// A recording still being written, on libVLC: libVLC ends a local file where its data end, also
// while its writer is writing. Play is held (libVLC paused, the wait told) when it comes near the
// last picture written while the writer writes, and goes on once more is written, or once the
// writer is done (then to the end of what it wrote).
#include "QtVlcMedia.h"

#include "GrowingLength.h"
#include "VlcMedia.h"
#include "VlcMediaPlayer.h"

#include <vlc/vlc.h>

#include <QTimer>

namespace {

// How often the place is looked at against what is written.
constexpr int kWatchMs = 100;
// Held this far short of the last picture written: libVLC reads ahead of the picture shown (its
// caching, its decoders), and ends the media once it read the end.
constexpr qint64 kHoldShortMs = 1500;
// Play goes on once this much is written past the place.
constexpr qint64 kGoOnMs = 2500;

} // namespace

void QtVlcMedia::WatchWritten()
{
    if (!writtenWatch && (growing->Grows() || endAwaitsWrites)) {
        writtenWatch = new QTimer(this);
        writtenWatch->setInterval(kWatchMs);
        connect(writtenWatch, &QTimer::timeout, this, &QtVlcMedia::WatchWritten);
    }
    if (writtenWatch && (growing->Grows() || endAwaitsWrites) && !writtenWatch->isActive())
        writtenWatch->start();
    if (endAwaitsWrites) {
        // libVLC ended at what was written: on once more is, or the end once the writer is done
        const qint64 at = qMax<qint64>(reachedMs, ShownPlace());
        const qint64 last = growing->LastPictureNow();
        // (a last picture that cannot be told is waited for no longer)
        if (growing->StillWritten() && last >= 0 && last <= at + kGoOnMs)
            return;
        endAwaitsWrites = false;
        emit SignalMediaWaiting(false);
        SlotMediaPlayEnd();
        return;
    }
    if (!vlcPlayer || !growing->Grows() || !growing->StillWritten()) {
        // nothing more is written: what is there plays to its end
        EndWrittenHold(true);
        if (writtenWatch && (!vlcPlayer || !growing->Grows()))
            writtenWatch->stop();
        return;
    }
    const qint64 place = mediaCurrentPos();
    if (!heldAtWritten) {
        // the last picture is read only near the length known
        if (vlcPlayer->state() != Vlc::Playing || place < growing->Length() - kHoldShortMs - kGoOnMs)
            return;
        const qint64 last = growing->LastPictureNow();
        if (last < 0 || place < last - kHoldShortMs)
            return;
        heldAtWritten = true;
        vlcPlayer->pause();
        emit SignalMediaWaiting(true);
        return;
    }
    const qint64 last = growing->LastPictureNow();
    if (last < 0 || last >= place + kGoOnMs)
        EndWrittenHold(true);
}

void QtVlcMedia::EndWrittenHold(bool resume)
{
    if (!heldAtWritten)
        return;
    heldAtWritten = false;
    emit SignalMediaWaiting(false);
    if (resume && vlcPlayer)
        vlcPlayer->play();
}

bool QtVlcMedia::PlayOnAsWritten()
{
    VlcMedia* media = vlcPlayer ? vlcPlayer->currentMedia() : nullptr;
    if (!media || !media->isLocalFile() || !media->core() || !m_requests.started() || !growing->StillWritten()
        || !growing->ChangedSinceOpen())
        return false;
    const qint64 at = qMax<qint64>(reachedMs, ShownPlace());
    // more written than played (libVLC tells its time up to half a second late)
    const qint64 last = growing->LastPictureNow();
    if (at <= 0)
        return false;
    if (last >= 0 && last <= at + 500) {
        // at the last picture written: the end waits for more
        if (!endAwaitsWrites) {
            endAwaitsWrites = true;
            emit SignalMediaWaiting(true);
        }
        WatchWritten();
        return true;
    }
    // from the place reached (the option holds for this media's next start)
    const QByteArray start = QByteArray(":start-time=") + QByteArray::number(double(at) / 1000.0, 'f', 3);
    libvlc_media_add_option(media->core(), start.constData());
    playOnFromMs = at;
    heldAtWritten = false;
    // a player that ended plays no more: the media is opened again on a fresh one
    vlcPlayer->open(media);
    return true;
}
