#include "LongReads.h"

#include <QThread>

#include <algorithm>
#include <atomic>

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

namespace {
std::atomic<int> g_leftRunning{0};
} // namespace

void NoteLeftRunning()
{
    ++g_leftRunning;
}

bool AnyLeftRunning()
{
    return g_leftRunning.load() > 0;
}

} // namespace LongReads
