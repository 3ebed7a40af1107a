/*
 * Passes log messages from a logger to its appenders and writes them as text lines to a file that
 * can be rolled by day or month. Logger::log filters by level, builds one event and hands it to
 * each appender; doAppend then locks that appender, applies its threshold and calls the virtual
 * append, which formats and writes. The appender mutex is not recursive, so code reached from
 * append must use openFile, closeFile and fileIsOpen, not the locking isOpen, close or layout. A
 * file appender needs a file name, a layout and then activateOptions before it writes anything.
 */
#include "log4qt/dailyrollingfileappender.h"
#include "log4qt/logger.h"
#include "log4qt/ttcclayout.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Log4Qt {

// ---- Level ----------------------------------------------------------------------------------

QString Level::toString() const
{
    switch (m_value) {
    case ALL_INT: return QStringLiteral("ALL");
    case DEBUG_INT: return QStringLiteral("DEBUG");
    case INFO_INT: return QStringLiteral("INFO");
    case WARN_INT: return QStringLiteral("WARN");
    case ERROR_INT: return QStringLiteral("ERROR");
    case FATAL_INT: return QStringLiteral("FATAL");
    case OFF_INT: return QStringLiteral("OFF");
    }
    return QString();
}

// ---- TTCCLayout -----------------------------------------------------------------------------

TTCCLayout::TTCCLayout(QObject* parent) : Layout(parent)
{
    activateOptions();
}

// format() reads m_qtDateFormat, not m_dateFormat, so a new date format shows in the lines only
// after this has run.
void TTCCLayout::activateOptions()
{
    if (m_dateFormat.compare(QLatin1String("ISO8601"), Qt::CaseInsensitive) == 0)
        m_qtDateFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz");
    else
        m_qtDateFormat = m_dateFormat;
}

QString TTCCLayout::format(const LoggingEvent& event) const
{
    QString line = event.timeStamp.toString(m_qtDateFormat);
    if (m_threadPrinting)
        line += QStringLiteral(" [") + event.threadName + QLatin1Char(']');
    // Pads the level to five characters so the columns line up: INFO gets one extra blank, ERROR
    // none. With both options on, a line reads: time [main] INFO  root - Ready.
    line += QLatin1Char(' ') + event.level.toString().leftJustified(5, QLatin1Char(' '));
    if (m_categoryPrefixing)
        line += QLatin1Char(' ') + event.loggerName;
    line += QStringLiteral(" - ") + event.message + QLatin1Char('\n');
    return line;
}

// ---- Appender -------------------------------------------------------------------------------

QSharedPointer<Layout> Appender::layout() const
{
    QMutexLocker locker(&m_mutex);
    return m_layout;
}

void Appender::setLayout(const QSharedPointer<Layout>& layout)
{
    QMutexLocker locker(&m_mutex);
    m_layout = layout;
}

Level Appender::threshold() const
{
    QMutexLocker locker(&m_mutex);
    return m_threshold;
}

void Appender::setThreshold(Level level)
{
    QMutexLocker locker(&m_mutex);
    m_threshold = level;
}

// The lock is held until append returns, so lines from different threads cannot mix and the layout
// cannot be swapped midway. An event exactly at the threshold passes; without a layout every event
// is dropped.
void Appender::doAppend(const LoggingEvent& event)
{
    QMutexLocker locker(&m_mutex);
    if (event.level < m_threshold || !m_layout)
        return;
    append(event);
}

QByteArray Appender::formatted(const LoggingEvent& event) const
{
    return m_layout ? m_layout->format(event).toUtf8() : QByteArray();
}

// ---- FileAppender ---------------------------------------------------------------------------

FileAppender::FileAppender(QObject* parent) : Appender(parent) {}

FileAppender::~FileAppender()
{
    // The mutex belongs to the Appender base, which is destroyed after this body, so it can still
    // be locked here.
    QMutexLocker locker(&m_mutex);
    closeFile();
}

bool FileAppender::isOpen() const
{
    QMutexLocker locker(&m_mutex);
    return m_file.isOpen();
}

void FileAppender::activateOptions()
{
    QMutexLocker locker(&m_mutex);
    closeFile();
    openFile();
}

void FileAppender::close()
{
    QMutexLocker locker(&m_mutex);
    closeFile();
}

bool FileAppender::openFile()
{
    if (m_fileName.isEmpty())
        return false;
    // A log tells what its user did: the folder made for it and the file are the owner's only.
    const QFileInfo info(m_fileName);
    const QString folder = info.absolutePath();
    if (!QFileInfo(folder).isDir()) {
        // mkpath makes only the parents, with default permissions; the last folder is left to
        // mkdir so that it gets 0700. For /a/b/c/player.log with only /a present, mkpath makes
        // /a/b and mkdir makes /a/b/c. A failure here shows up when the file is opened below.
        QDir().mkpath(QFileInfo(folder).absolutePath());
        ::mkdir(QFile::encodeName(folder).constData(), 0700);
    }
    m_file.setFileName(m_fileName);
    QIODevice::OpenMode mode = QIODevice::WriteOnly;
    mode |= m_appendFile ? QIODevice::Append : QIODevice::Truncate;
    // Must agree with the QFile mode above. Opening through a descriptor lets a new file start as
    // 0600, with no moment at which others could read it.
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (m_appendFile ? O_APPEND : O_TRUNC);
    const int fd = ::open(QFile::encodeName(m_fileName).constData(), flags, 0600);
    QString problem;
    if (fd < 0) {
        problem = QString::fromLocal8Bit(strerror(errno));
    } else {
        // A file an earlier version left readable to others is closed to them now.
        struct stat st;
        // The 0600 given to open counts only for a new file. An existing 0644 file has 044 set for
        // others, and masking with 0700 leaves 0600.
        if (::fstat(fd, &st) == 0 && st.st_uid == ::geteuid() && (st.st_mode & 077) != 0)
            ::fchmod(fd, st.st_mode & 0700);
        // On success m_file owns the descriptor and closes it with itself; on failure it is still
        // ours to close.
        if (!m_file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            problem = m_file.errorString();
        }
    }
    if (!problem.isEmpty()) {
        // Warns once per run of failures; the next successful open re-arms the warning.
        if (!m_warned) {
            m_warned = true;
            qWarning("log4qt: cannot open log file %s: %s", qUtf8Printable(m_fileName),
                     qUtf8Printable(problem));
        }
        return false;
    }
    m_warned = false;
    return true;
}

void FileAppender::closeFile()
{
    if (m_file.isOpen()) {
        m_file.flush();
        m_file.close();
    }
}

void FileAppender::append(const LoggingEvent& event)
{
    if (!m_file.isOpen())
        return;
    // Always UTF-8: the locale's codec plays no part.
    m_file.write(formatted(event));
    m_file.flush();
}


// ---- DailyRollingFileAppender ---------------------------------------------------------------

DailyRollingFileAppender::DailyRollingFileAppender(QObject* parent) : FileAppender(parent) {}

// Fixed width with the largest unit first, so comparing keys as text compares them in time:
// "2026-09" is less than "2026-10".
QString DailyRollingFileAppender::periodKey(const QDateTime& time) const
{
    return time.toString(m_pattern == MONTHLY_ROLLOVER ? QStringLiteral("yyyy-MM")
                                                       : QStringLiteral("yyyy-MM-dd"));
}

void DailyRollingFileAppender::activateOptions()
{
    QMutexLocker locker(&m_mutex);
    closeFile();
    m_period = periodKey(QDateTime::currentDateTime());
    const QFileInfo info(file());
    // Rolling must come before openFile, which would otherwise add to the old period's lines or
    // truncate them. A missing or empty file is not rolled.
    if (info.isFile() && info.size() > 0) {
        const QString written = periodKey(info.lastModified());
        if (written < m_period)
            rollOver(written);
    }
    openFile();
}

void DailyRollingFileAppender::append(const LoggingEvent& event)
{
    // A closed appender (released while another thread still logs) stays closed.
    if (!fileIsOpen())
        return;
    // The event's own time decides the period, not the moment of writing.
    const QString now = periodKey(event.timeStamp.isValid() ? event.timeStamp
                                                            : QDateTime::currentDateTime());
    if (!m_period.isEmpty() && now != m_period) {
        const QString closed = m_period;
        closeFile();
        m_period = now;
        // Only a step forward renames the file. An earlier key, as after the clock is set back,
        // just becomes the current period and the same file is opened again.
        if (now > closed)
            rollOver(closed);
        openFile();
    }
    FileAppender::append(event);
}

// Expects the file to be closed, and leaves reopening to the caller. If "player.log.2026-11" is
// taken, it tries "player.log.2026-11.1", then ".2", so an earlier backup is not replaced.
void DailyRollingFileAppender::rollOver(const QString& closedPeriod)
{
    const QString base = file() + QLatin1Char('.') + closedPeriod;
    QString target = base;
    for (int n = 1; QFileInfo::exists(target); ++n)
        target = base + QLatin1Char('.') + QString::number(n);
    QFile::rename(file(), target);
    pruneBackups();
}

void DailyRollingFileAppender::pruneBackups()
{
    // A negative limit keeps all backups; zero removes even the one just rolled.
    if (m_maxBackups < 0)
        return;
    const QFileInfo info(file());
    // Matches daily and monthly names alike, so backups from both patterns count towards one
    // limit. The live file has no period and never matches; escaping keeps the dots in its name
    // literal.
    const QRegularExpression rolled(
        QStringLiteral("^%1\\.\\d{4}-\\d{2}(-\\d{2})?(\\.\\d+)?$")
            .arg(QRegularExpression::escape(info.fileName())));
    QDir dir = info.absoluteDir();
    QStringList backups;
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        if (rolled.match(name).hasMatch())
            backups << name;
    }
    // Names carry the period in sortable form, so name order is age order.
    while (backups.size() > m_maxBackups)
        dir.remove(backups.takeFirst());
}

// ---- Logger ---------------------------------------------------------------------------------

Logger::Logger(const QString& name)
{
    setObjectName(name);
}

Logger* Logger::rootLogger()
{
    // Lives until the process ends; never deleted so that late messages are safe.
    static Logger* const root = new Logger(QStringLiteral("root"));
    return root;
}

Level Logger::level() const
{
    QReadLocker locker(&m_lock);
    return m_level;
}

void Logger::setLevel(Level level)
{
    QWriteLocker locker(&m_lock);
    m_level = level;
}

// Null is ignored, and so is an appender already in the list, which would otherwise write each
// event twice.
void Logger::addAppender(const QSharedPointer<Appender>& appender)
{
    if (!appender)
        return;
    QWriteLocker locker(&m_lock);
    if (!m_appenders.contains(appender))
        m_appenders.append(appender);
}

QList<QSharedPointer<Appender>> Logger::appenders() const
{
    QReadLocker locker(&m_lock);
    return m_appenders;
}

void Logger::removeAllAppenders()
{
    QList<QSharedPointer<Appender>> removed;
    {
        QWriteLocker locker(&m_lock);
        removed.swap(m_appenders);
    }
    // Closing happens outside the logger's lock, since close() may wait for a write in progress. A
    // log() call that copied the list earlier may still reach a closed file appender, which drops
    // the event.
    for (const auto& appender : removed)
        appender->close();
}

bool Logger::isEnabledFor(Level level) const
{
    QReadLocker locker(&m_lock);
    return level >= m_level;
}

void Logger::log(Level level, const QString& message)
{
    QList<QSharedPointer<Appender>> targets;
    {
        QReadLocker locker(&m_lock);
        if (level < m_level)
            return;
        // The copied shared pointers keep the appenders alive after the lock is released, so slow
        // writes do not hold up setLevel or addAppender.
        targets = m_appenders;
    }
    if (targets.isEmpty())
        return;
    LoggingEvent event;
    event.level = level;
    event.message = message;
    event.loggerName = objectName();
    event.threadName = QThread::currentThread()->objectName();
    // A thread without a name is shown by its id in hexadecimal.
    if (event.threadName.isEmpty())
        event.threadName = QString::number(reinterpret_cast<quintptr>(QThread::currentThreadId()), 16);
    event.timeStamp = QDateTime::currentDateTime();
    for (const auto& appender : targets)
        appender->doAppend(event);
}

// Later messages find no appenders and are dropped, until one is added again.
void LogManager::shutdown()
{
    Logger::rootLogger()->removeAllAppenders();
}

} // namespace Log4Qt
