#include "BaseMedia.h"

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

bool BaseMedia::IsLocalFile(const QString& path)
{
    if (!path.isEmpty() && QFileInfo::exists(path))
        return true;
    const QUrl url(path, QUrl::TolerantMode);
    return url.isValid() && url.isLocalFile();
}
