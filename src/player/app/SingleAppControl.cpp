#include "SingleAppControl.h"

#include "PlayerLog.h"

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QSystemSemaphore>
#include <QUrl>

#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

SingleAppControl* g_current = nullptr;

QString SemaphoreKey(const QString& key)
{
    return key + QStringLiteral("_Semaphore");
}

quint32 ReadBE32(const char* p)
{
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return (quint32(u[0]) << 24) | (quint32(u[1]) << 16) | (quint32(u[2]) << 8) | quint32(u[3]);
}

void PrintError(const QString& text)
{
    fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    fflush(stderr);
}

// Bytes one string takes in the stream.
qint64 StringBytes(const QString& s)
{
    return 4 + (s.isNull() ? 0 : qint64(s.size()) * 2);
}

} // namespace

SingleAppControl::SingleAppControl(const QString& key)
    : m_key(key)
{
    m_shared.setKey(key);
    if (!m_shared.create(SegmentSize, QSharedMemory::ReadWrite)) {
        if (m_shared.error() != QSharedMemory::AlreadyExists)
            return; // runs as the first instance without a hand-off
        // A segment that a crashed run left has nobody attached: attaching and detaching
        // again removes it, and this process becomes the first one.
        if (m_shared.attach(QSharedMemory::ReadWrite))
            m_shared.detach();
        if (!m_shared.create(SegmentSize, QSharedMemory::ReadWrite)) {
            if (m_shared.error() == QSharedMemory::AlreadyExists)
                m_bRunning = true;
            return;
        }
    }
    m_shared.lock();
    memset(m_shared.data(), 0, size_t(m_shared.size()));
    m_shared.unlock();
    // Made at once, so that a sender that comes during start-up finds it.
    m_semaphore.reset(new QSystemSemaphore(SemaphoreKey(key), 0, QSystemSemaphore::Create));
    g_current = this;
}

SingleAppControl::~SingleAppControl()
{
    DetachShared();
    if (g_current == this)
        g_current = nullptr;
}

SingleAppControl* SingleAppControl::Current()
{
    return g_current;
}

QString SingleAppControl::KeyForUser(const QString& bundleId)
{
    return QStringLiteral("%1_%2").arg(bundleId).arg(uint(getuid()));
}

QStringList SingleAppControl::ParseAppCommandLine(int argc, char** argv)
{
    QStringList list;
    for (int i = 0; i < argc; ++i)
        list << (argv[i] ? QString::fromLocal8Bit(argv[i], int(strlen(argv[i]))) : QString());
    return list;
}

QStringList SingleAppControl::MakePathsAbsolute(const QStringList& args, const QString& workingDir)
{
    const QDir base(workingDir);
    auto absolute = [&base](const QString& a) -> QString {
        if (a.isEmpty())
            return a;
        if (a.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
            const QUrl url(a);
            if (url.isLocalFile())
                return QDir::cleanPath(base.absoluteFilePath(url.toLocalFile()));
            return a;
        }
        if (a.contains(QLatin1String("://")))
            return a; // a network address
        if (QDir::isRelativePath(a))
            return QDir::cleanPath(base.absoluteFilePath(a));
        return a;
    };
    QStringList out;
    bool nextIsOptValue = false;
    bool nextIsFile = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (i == 0 || nextIsOptValue) {
            out << a;
            nextIsOptValue = false;
            continue;
        }
        if (nextIsFile) {
            out << absolute(a);
            nextIsFile = false;
            continue;
        }
        if (a == QLatin1String("--opt") || a == QLatin1String("-opt")) {
            out << a;
            nextIsOptValue = true;
        } else if (a == QLatin1String("-i") || a == QLatin1String("--i")) {
            out << a;
            nextIsFile = true;
        } else if (a.startsWith(QLatin1String("--i=")) || a.startsWith(QLatin1String("-i="))) {
            const int eq = a.indexOf(QLatin1Char('='));
            out << a.left(eq + 1) + absolute(a.mid(eq + 1));
        } else if (a.startsWith(QLatin1Char('-'))) {
            out << a;
        } else {
            out << absolute(a);
        }
    }
    return out;
}

QByteArray SingleAppControl::EncodeArguments(const QStringList& args, int maxBytes, QStringList* left)
{
    QStringList fitting;
    qint64 used = 4;
    int i = 0;
    for (; i < args.size(); ++i) {
        const qint64 need = StringBytes(args.at(i));
        if (used + need > maxBytes)
            break;
        used += need;
        fitting << args.at(i);
    }
    if (left)
        *left = args.mid(i);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream out(&buffer);
    out << qint32(fitting.size());
    for (const QString& s : fitting)
        out << s;
    return bytes;
}

bool SingleAppControl::DecodeArguments(const char* data, int size, QStringList* args)
{
    args->clear();
    if (!data || size < 4)
        return false;
    const qint32 count = qint32(ReadBE32(data));
    if (count <= 0 || count > (size - 4) / 4)
        return false;
    qint64 pos = 4;
    for (qint32 n = 0; n < count; ++n) {
        if (pos + 4 > size)
            return false;
        const quint32 len = ReadBE32(data + pos);
        pos += 4;
        if (len == 0xFFFFFFFFu) {
            args->append(QString());
            continue;
        }
        if (len % 2 != 0 || qint64(len) > size - pos)
            return false;
        QString s(int(len / 2), Qt::Uninitialized);
        const auto* u = reinterpret_cast<const unsigned char*>(data + pos);
        for (quint32 k = 0; k < len / 2; ++k)
            s[int(k)] = QChar(ushort((u[2 * k] << 8) | u[2 * k + 1]));
        args->append(s);
        pos += len;
    }
    return true;
}

int SingleAppControl::SendAppArg(const QStringList& rawArgs)
{
    const QStringList args = MakePathsAbsolute(rawArgs, QDir::currentPath());
    QSharedMemory shared(m_key);
    if (!shared.attach(QSharedMemory::ReadWrite)) {
        PrintError(QStringLiteral("The running player cannot be reached: %1").arg(shared.errorString()));
        return 1;
    }
    QStringList left;
    const QByteArray bytes = EncodeArguments(args, shared.size(), &left);
    int result = 0;
    if (!left.isEmpty()) {
        PrintError(QStringLiteral("Too long to hand to the running player, left out: %1")
                       .arg(left.join(QLatin1Char(' '))));
        result = 1;
    }

    QElapsedTimer clock;
    clock.start();
    // Wait for an empty segment: another sender may be waiting to be read.
    bool written = false;
    while (!written) {
        shared.lock();
        char* data = static_cast<char*>(shared.data());
        if (ReadBE32(data) == 0) {
            memcpy(data, bytes.constData(), size_t(bytes.size()));
            written = true;
        }
        shared.unlock();
        if (written)
            break;
        if (clock.elapsed() > WaitMs) {
            PrintError(QStringLiteral("The running player does not answer."));
            shared.detach();
            return 1;
        }
        QThread::msleep(20);
    }

    // A release is undone when this process ends, and so may cancel another sender's release
    // still waiting; releasing again while the data waits keeps the reader awake.
    QSystemSemaphore semaphore(SemaphoreKey(m_key), 0, QSystemSemaphore::Open);
    semaphore.release();
    qint64 lastRelease = clock.elapsed();
    for (;;) {
        QThread::msleep(10);
        shared.lock();
        char* data = static_cast<char*>(shared.data());
        const bool consumed = memcmp(data, bytes.constData(), size_t(bytes.size())) != 0;
        if (!consumed && clock.elapsed() > WaitMs) {
            memset(data, 0, 4); // nobody reads it: take it back
            shared.unlock();
            PrintError(QStringLiteral("The running player does not answer."));
            shared.detach();
            return 1;
        }
        shared.unlock();
        if (consumed)
            break;
        if (clock.elapsed() - lastRelease >= 250) {
            semaphore.release();
            lastRelease = clock.elapsed();
        }
    }
    shared.detach();
    return result;
}

void SingleAppControl::StartReader()
{
    if (m_reader || !m_semaphore || !m_shared.isAttached())
        return;
    m_reader.reset(new SingleAppReader(&m_shared, m_semaphore.get()));
    m_reader->start();
}

void SingleAppControl::DetachShared()
{
    if (m_reader) {
        m_reader->Stop();
        m_reader.reset();
    }
    // The semaphore goes with the segment, so that a process started now (a restart) makes
    // both anew.
    m_semaphore.reset();
    if (m_shared.isAttached())
        m_shared.detach();
    if (g_current == this)
        g_current = nullptr;
}

SingleAppReader::SingleAppReader(QSharedMemory* shared, QSystemSemaphore* semaphore)
    : m_shared(shared)
    , m_semaphore(semaphore)
{
}

SingleAppReader::~SingleAppReader()
{
    Stop();
}

void SingleAppReader::Stop()
{
    if (!isRunning())
        return;
    m_stop = true;
    m_semaphore->release();
    wait();
}

QList<QStringList> SingleAppReader::TakePending()
{
    QMutexLocker locker(&m_mutex);
    QList<QStringList> out;
    out.swap(m_pending);
    return out;
}

void SingleAppReader::run()
{
    while (!m_stop) {
        if (!m_semaphore->acquire()) {
            ZV_PLAYER_LOG("hand-off semaphore failed: %s", qUtf8Printable(m_semaphore->errorString()));
            return;
        }
        if (m_stop)
            return;
        QStringList args;
        bool present = false;
        bool good = false;
        if (m_shared->lock()) {
            char* data = static_cast<char*>(m_shared->data());
            present = ReadBE32(data) != 0;
            if (present) {
                good = SingleAppControl::DecodeArguments(data, m_shared->size(), &args);
                memset(data, 0, size_t(m_shared->size()));
            }
            m_shared->unlock();
        }
        if (!present)
            continue; // a repeated release of a sender already read
        if (!good) {
            ZV_PLAYER_LOG("dropped a malformed hand-off segment");
            continue;
        }
        ZV_PLAYER_LOG("received %d arguments from a second start", int(args.size()));
        {
            QMutexLocker locker(&m_mutex);
            m_pending.append(args);
        }
        emit SignalArguments();
    }
}
