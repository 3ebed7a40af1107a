#include "LongReads.h"

#include <QThread>

#include <algorithm>

namespace LongReads {

QThreadPool* Pool()
{
    static QThreadPool* const pool = [] {
        auto* p = new QThreadPool; // never destroyed, see LongReads.h
        p->setObjectName(QStringLiteral("LongReads"));
        p->setMaxThreadCount(std::max(kMinThreads, QThread::idealThreadCount()));
        return p;
    }();
    return pool;
}

} // namespace LongReads
