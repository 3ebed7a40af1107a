// A store's file is read only when it is a regular file: a FIFO, a folder, a socket or a link
// to a device in its place is set aside (renamed beside it) and reported, never opened; the
// readers that share the check (JSON files, whole-file text) read nothing from such an entry
// and never wait on it.
#include "FifoWatch.h"
#include "TestSupport.h"

#include "ZvFilePath.h"
#include "ZvJsonReader.h"
#include "ZvStoreFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <functional>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <pthread.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <unistd.h>

using namespace ZvUtils;

namespace {

QStringList g_reported;

void Report(const QString& path, bool setAside)
{
    g_reported << QStringLiteral("%1 %2").arg(path, setAside ? QStringLiteral("aside") : QStringLiteral("blocked"));
}

// What stands at a path: "file", "fifo", "folder", "socket", "device" or "" for nothing.
QString KindAt(const QString& path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return QString();
    if (S_ISREG(st.st_mode))
        return QStringLiteral("file");
    if (S_ISFIFO(st.st_mode))
        return QStringLiteral("fifo");
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("folder");
    if (S_ISSOCK(st.st_mode))
        return QStringLiteral("socket");
    return QStringLiteral("device");
}

// A listening socket bound at the path, closed when the returned holder goes.
std::shared_ptr<int> MakeSocket(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    if (fd < 0 || native.size() >= int(sizeof(address.sun_path)))
        return nullptr;
    qstrncpy(address.sun_path, native.constData(), sizeof(address.sun_path));
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || ::listen(fd, 1) != 0) {
        ::close(fd);
        return nullptr;
    }
    return std::shared_ptr<int>(new int(fd), [](int* p) {
        ::close(*p);
        delete p;
    });
}

// A writer waiting to open a FIFO: its open waits until some reader opens the FIFO, and any
// open for reading, even one closed at once, lets it through. Once the code under test has
// looked at the FIFO, the wait is ended with a signal that does not restart the call: the open
// then fails (EINTR) when nothing opened the FIFO for reading, and succeeds when something did.
class WaitingWriter
{
public:
    explicit WaitingWriter(const QString& path) : m_path(QFile::encodeName(path))
    {
        struct sigaction sa {};
        sa.sa_handler = [](int) {};
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = 0; // no SA_RESTART: the open gives up
        ::sigaction(SIGUSR1, &sa, nullptr);
        m_thread = std::thread([this] {
            m_tid = pid_t(::syscall(SYS_gettid));
            const int fd = ::open(m_path.constData(), O_WRONLY | O_CLOEXEC);
            m_error = fd < 0 ? errno : 0;
            if (fd >= 0)
                ::close(fd);
            m_done = true;
        });
    }

    ~WaitingWriter()
    {
        while (!m_done) {
            ::pthread_kill(m_thread.native_handle(), SIGUSR1);
            QTest::qWait(10);
        }
        m_thread.join();
    }

    // The writer's thread waits inside its open.
    bool Waiting() const
    {
        if (m_tid.load() == 0 || m_done)
            return false;
        QFile call(QStringLiteral("/proc/self/task/%1/syscall").arg(m_tid.load()));
        if (!call.open(QIODevice::ReadOnly))
            return false;
        const long number = QString::fromLatin1(call.readAll()).section(QLatin1Char(' '), 0, 0).toLong();
#ifdef SYS_open
        if (number == SYS_open)
            return true;
#endif
        return number == SYS_openat;
    }

    // Ends the wait: whether a reader's open let the writer through before.
    bool LetThroughByReader()
    {
        while (!m_done) {
            ::pthread_kill(m_thread.native_handle(), SIGUSR1);
            QTest::qWait(10);
        }
        return m_error == 0;
    }

private:
    QByteArray m_path;
    std::atomic<pid_t> m_tid{0};
    std::atomic_bool m_done{false};
    int m_error = 0;
    std::thread m_thread;
};

} // namespace

class TestZvStoreFile : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString path(const QString& name) const { return m_dir.filePath(name); }

    QStringList asideOf(const QString& name) const
    {
        return QDir(m_dir.path()).entryList({name + QStringLiteral(".notfile-*")},
                                            QDir::AllEntries | QDir::System | QDir::Hidden);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        ZvStoreFile::SetReporter(&Report);
    }

    void init() { g_reported.clear(); }

    void regularFileRead()
    {
        const QString file = path("record.ini");
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("play_volume=80\n");
        out.close();
        QCOMPARE(ZvStoreFile::Check(file), ZvStoreFile::State::Regular);
        QByteArray data;
        QVERIFY(ZvStoreFile::ReadAll(file, &data));
        QCOMPARE(data, QByteArray("play_volume=80\n"));
        QVERIFY(!ZvStoreFile::ReadAll(file, &data, 4)); // longer than asked for
        QVERIFY(data.isEmpty());
        QVERIFY(ZvStoreFile::ReadAll(file, &data, 15));
        // A link to a regular file is that file.
        QVERIFY(QFile::link(file, path("linked.ini")));
        QCOMPARE(ZvStoreFile::Check(path("linked.ini")), ZvStoreFile::State::Regular);
        QCOMPARE(ZvStoreFile::Check(path("missing.ini")), ZvStoreFile::State::Missing);
        QVERIFY(QFile::link(path("nowhere"), path("dangling.ini")));
        QCOMPARE(ZvStoreFile::Check(path("dangling.ini")), ZvStoreFile::State::Missing);
        QVERIFY(g_reported.isEmpty());
        // Files inside the program's resources are read as ever.
        QFile resource;
        QVERIFY(ZvStoreFile::OpenForReading(resource, QStringLiteral(":/test/sample.json")));
        QVERIFY(!resource.readAll().isEmpty());
        QCOMPARE(ZvStoreFile::Check(QStringLiteral(":/test/sample.json")), ZvStoreFile::State::Regular);
    }

    void notAFileSetAside_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("fifo") << "fifo";
        QTest::newRow("folder") << "folder";
        QTest::newRow("socket") << "socket";
        QTest::newRow("link to a device") << "device";
    }

    // Set aside whole, reported once, never opened: the store's place is then free.
    void notAFileSetAside()
    {
        QFETCH(QString, kind);
        const QString name = QStringLiteral("store-%1.ini").arg(kind);
        const QString file = path(name);
        std::unique_ptr<ZvTest::FifoWatch> fifo;
        std::shared_ptr<int> socket;
        if (kind == QLatin1String("fifo")) {
            fifo = std::make_unique<ZvTest::FifoWatch>(file);
            QVERIFY(fifo->made());
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(file + QStringLiteral("/inside")));
        } else if (kind == QLatin1String("socket")) {
            socket = MakeSocket(file);
            QVERIFY(socket);
        } else {
            QVERIFY(QFile::link(QStringLiteral("/dev/null"), file));
        }
        QCOMPARE(KindAt(file), kind);

        QByteArray data("left over");
        QVERIFY(!ZvStoreFile::ReadAll(file, &data));
        QVERIFY(data.isEmpty());
        QCOMPARE(ZvStoreFile::Check(file), ZvStoreFile::State::SetAside);
        QCOMPARE(KindAt(file), QString());
        const QStringList aside = asideOf(name);
        QCOMPARE(aside.size(), 1);
        QVERIFY2(QRegularExpression(QStringLiteral("^%1\\.notfile-\\d{14}$").arg(QRegularExpression::escape(name)))
                     .match(aside.first())
                     .hasMatch(),
                 qPrintable(aside.first()));
        QCOMPARE(KindAt(path(aside.first())), kind);
        QCOMPARE(g_reported, QStringList{file + QStringLiteral(" aside")});
        QCOMPARE(ZvStoreFile::Check(file), ZvStoreFile::State::Missing);
        if (fifo)
            QCOMPARE(fifo->readers(), 0);
    }

    // A FIFO that cannot be moved (a read-only folder) is neither opened nor moved, and
    // reported once however often it is asked for.
    void fifoThatCannotMove()
    {
        const QString folder = path("locked");
        QVERIFY(QDir().mkpath(folder));
        const QString file = folder + QStringLiteral("/check.ini");
        ZvTest::FifoWatch fifo(file);
        QVERIFY(fifo.made());
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        const bool enforced = ::access(QFile::encodeName(folder).constData(), W_OK) != 0;
        if (enforced) {
            QCOMPARE(ZvStoreFile::Check(file), ZvStoreFile::State::Blocked);
            QCOMPARE(ZvStoreFile::Check(file), ZvStoreFile::State::Blocked);
            QCOMPARE(g_reported, QStringList{file + QStringLiteral(" blocked")});
            QCOMPARE(KindAt(file), QStringLiteral("fifo"));
        }
        QFile f;
        QVERIFY(!ZvStoreFile::OpenForReading(f, file));
        QVERIFY(!f.isOpen());
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QCOMPARE(fifo.readers(), 0);
        if (!enforced)
            QSKIP("the folder's permissions are not enforced for this user");
    }

    void fifoNeverOpened_data()
    {
        QTest::addColumn<int>("reader");
        QTest::newRow("open for reading") << 0;
        QTest::newRow("whole file") << 1;
        QTest::newRow("JSON object") << 2;
        QTest::newRow("JSON array") << 3;
        QTest::newRow("file data") << 4;
        QTest::newRow("check") << 5;
    }

    // A FIFO is looked at before anything opens it, and then never opened: a writer waiting on
    // it is not let through, not even for the moment an open closed at once would take.
    void fifoNeverOpened()
    {
        QFETCH(int, reader);
        const QString file = path(QStringLiteral("looked-at-%1.json").arg(reader));
        QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        WaitingWriter writer(file);
        QTRY_VERIFY(writer.Waiting());
        QFile f;
        QByteArray data;
        switch (reader) {
        case 0:
            QVERIFY(!ZvStoreFile::OpenForReading(f, file));
            break;
        case 1:
            QVERIFY(!ZvStoreFile::ReadAll(file, &data));
            break;
        case 2:
            QVERIFY(ZvJsonReader::ParseJsonFileToObject(file).isEmpty());
            break;
        case 3:
            QVERIFY(ZvJsonReader::ParseJsonFileToArray(file).isEmpty());
            break;
        case 4:
            QVERIFY(ZvFilePath::ReadFileData(file).isEmpty());
            break;
        default:
            QCOMPARE(ZvStoreFile::Check(file), ZvStoreFile::State::SetAside);
            break;
        }
        QVERIFY2(!writer.LetThroughByReader(), "the FIFO was opened");
    }

    // The whole-file readers read nothing from a FIFO and never wait on it.
    void readersNeverWait()
    {
        const QString file = path("cache.json");
        ZvTest::FifoWatch fifo(file);
        QVERIFY(fifo.made());
        QVERIFY(ZvJsonReader::ParseJsonFileToObject(file).isEmpty());
        QVERIFY(ZvJsonReader::ParseJsonFileToArray(file).isEmpty());
        QVERIFY(ZvFilePath::ReadFileData(file).isEmpty());
        QCOMPARE(fifo.readers(), 0);
        QCOMPARE(KindAt(file), QStringLiteral("fifo")); // not theirs to move
    }
};

ZV_TEST_MAIN(TestZvStoreFile)

#include "tst_zvstorefile.moc"
