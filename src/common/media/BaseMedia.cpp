#include "BaseMedia.h"

#include "GrowingLength.h"
#include "MediaTrackLists.h"
#include "SubtitleSource.h"

#include <QFileInfo>
#include <QUrl>

BaseMedia::BaseMedia(QObject* parent)
    : QObject(parent)
{
}

BaseMedia::~BaseMedia() = default;

bool BaseMedia::isReady()
{
    return m_ready;
}

bool BaseMedia::IsTheSameFile(const QString& a, const QString& b)
{
    if (a == b)
        return true;
    const QString ca = QFileInfo(a).canonicalFilePath();
    const QString cb = QFileInfo(b).canonicalFilePath();
    return !ca.isEmpty() && !cb.isEmpty() && ca == cb;
}

bool BaseMedia::mediaLengthGrows()
{
    // both engines keep the length of a file that grows in a child of their own
    auto* growing = findChild<GrowingLength*>(QString(), Qt::FindDirectChildrenOnly);
    return growing && growing->Check();
}

bool BaseMedia::IsBrokenStreamEnd(const QString& path, qint64 reachedMs, qint64 lengthMs)
{
    // The last position reports come a few hundred milliseconds apart, and containers state a
    // length a little longer than the last picture or sound: a real end lies well within this.
    constexpr qint64 kEndSlackMs = 3000;
    if (path.isEmpty() || IsLocalFile(path) || lengthMs <= kEndSlackMs || reachedMs < 0)
        return false;
    return reachedMs < lengthMs - kEndSlackMs;
}

bool BaseMedia::IsLocalFile(const QString& path)
{
    if (!path.isEmpty() && QFileInfo::exists(path))
        return true;
    const QUrl url(path, QUrl::TolerantMode);
    return url.isValid() && url.isLocalFile();
}

void BaseMedia::AddCheckedSubtitle(const QString& path, MediaTrackLists* lists, const quint64* mediaSerial)
{
    const quint64 media = *mediaSerial;
    SubtitleSource::PrepareThen(path, this, [this, path, lists, mediaSerial, media](
                                                const SubtitleSource::Prepared& prepared, const QString&) {
        if (media != *mediaSerial)
            return; // prepared for the media before
        if (prepared.refused) { // not listed: it cannot be shown
            emit SignalMediaSubtitleRefused(path, prepared.reason);
            return;
        }
        lists->AddSubtitle(path);
        emit SignalMediaSubtitleChanged(path);
    });
}
