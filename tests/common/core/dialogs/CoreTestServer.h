#pragma once

// The local HTTP server of the core tests (core_server.py) on 127.0.0.1, serving the files of
// a temporary folder and checking feedback signatures on its own.

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

class CoreTestServer
{
public:
    CoreTestServer() = default;
    CoreTestServer(const CoreTestServer&) = delete;
    CoreTestServer& operator=(const CoreTestServer&) = delete;
    ~CoreTestServer() { stop(); }

    bool start(const QString& signKey = QString())
    {
        if (!m_root.isValid())
            return false;
        m_port = ZvTest::StartPortServer(
            m_process, {QStringLiteral(ZV_CORE_SERVER_SCRIPT), QStringLiteral("--root"),
                        m_root.path(), QStringLiteral("--sign-key"), signKey});
        return m_port > 0;
    }

    void stop()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }
    QString path(const QString& rel) const { return QDir(m_root.path()).filePath(rel); }

    // Puts a file the server answers with (status 200 unless another is given).
    void put(const QString& rel, const QByteArray& body, int status = 200)
    {
        QDir().mkpath(QFileInfo(path(rel)).path());
        write(rel, body);
        if (status != 200)
            write(rel + QStringLiteral(".status"), QByteArray::number(status));
        else
            QFile::remove(path(rel + QStringLiteral(".status")));
    }
    void remove(const QString& rel) { QFile::remove(path(rel)); }

    // The requests served so far ("GET /path" lines).
    QStringList hits() const
    {
        QFile f(path(QStringLiteral("hits.txt")));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    QByteArray read(const QString& rel) const
    {
        QFile f(path(rel));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    void write(const QString& rel, const QByteArray& body)
    {
        QFile f(path(rel));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(body);
    }

    QTemporaryDir m_root;
    QProcess m_process;
    int m_port = 0;
};
