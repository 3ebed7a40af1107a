#pragma once

#include "log4qt/appender.h"

#include <QFile>

namespace Log4Qt {

// Writes each event as one UTF-8 line to a file, flushed at once, whatever the locale. The
// folder of the file is created when the file is opened. A log tells what its user did: the
// file is its owner's only (0600, also when an existing file was open to others), and so is
// the folder made for it (0700).
class FileAppender : public Appender
{
    Q_OBJECT
public:
    explicit FileAppender(QObject* parent = nullptr);
    ~FileAppender() override;

    QString file() const { return m_fileName; }
    void setFile(const QString& fileName) { m_fileName = fileName; }
    bool appendFile() const { return m_appendFile; }
    void setAppendFile(bool on) { m_appendFile = on; }
    // Accepted for compatibility; lines are flushed one by one so that nothing is lost when
    // the process ends abruptly.
    bool bufferedIo() const { return m_bufferedIo; }
    void setBufferedIo(bool on) { m_bufferedIo = on; }

    bool isOpen() const;

    void activateOptions() override;
    void close() override;

protected:
    void append(const LoggingEvent& event) override;

    // All three called with the lock held.
    bool fileIsOpen() const { return m_file.isOpen(); }
    bool openFile();
    void closeFile();

private:
    QString m_fileName;
    bool m_appendFile = false;
    bool m_bufferedIo = true;
    QFile m_file;
    bool m_warned = false;
};

} // namespace Log4Qt
