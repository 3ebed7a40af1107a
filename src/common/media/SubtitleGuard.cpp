#include "SubtitleGuard.h"

namespace SubtitleGuard {

QByteArray Sanitise(const QByteArray& utf8, const QString& suffix, QString* reason)
{
    Q_UNUSED(suffix);
    if (reason)
        reason->clear();
    return utf8;
}

} // namespace SubtitleGuard
