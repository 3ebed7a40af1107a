#pragma once

// A FIFO made where a store's file belongs, watched from a thread of its own: whenever some
// reader has it open (a reader that opens a FIFO waits there until a writer comes), the watch
// comes as the writer, counts it and goes, so the reader sees an empty file and goes on. A
// store that never opens what is not a regular file leaves the count at 0; one that does is
// caught without hanging the test.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ZvTest {

class FifoWatch
{
public:
    explicit FifoWatch(const QString& path) : m_path(QFile::encodeName(path))
    {
        struct stat st;
        if (::mkfifo(m_path.constData(), 0600) != 0 || ::stat(m_path.constData(), &st) != 0)
            return;
        m_inode = st.st_ino;
        m_device = st.st_dev;
        m_thread = std::thread([this] { Watch(); });
    }

    ~FifoWatch()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }

    FifoWatch(const FifoWatch&) = delete;
    FifoWatch& operator=(const FifoWatch&) = delete;

    bool made() const { return m_thread.joinable(); }

    // How often a reader was found with the FIFO open.
    int readers() const { return m_readers.load(); }

private:
    // The FIFO at the path, or -1: a writer's end opened without waiting, which succeeds only
    // while a reader has it open.
    int OpenWriter(const QByteArray& path) const
    {
        const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return -1;
        struct stat st;
        if (::fstat(fd, &st) != 0 || !S_ISFIFO(st.st_mode) || st.st_ino != m_inode || st.st_dev != m_device) {
            ::close(fd);
            return -1;
        }
        return fd;
    }

    void Watch()
    {
        while (!m_stop) {
            const int fd = OpenWriter(m_path);
            if (fd >= 0) {
                ++m_readers;
                ::close(fd); // the reader reads an empty file and goes on
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    QByteArray m_path;
    ino_t m_inode = 0;
    dev_t m_device = 0;
    std::atomic_bool m_stop{false};
    std::atomic_int m_readers{0};
    std::thread m_thread;
};

} // namespace ZvTest
