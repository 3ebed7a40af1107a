/*
 * Runs a helper script as a child process, learns the port it listens on and builds URLs for it,
 * and ends the process when the object goes away. For HTTPS, MakeSelfSignedCert must have filled
 * the folder before start is given it. ClosedPort serves the opposite case, a connection that has
 * to fail.
 */
#pragma once

// A local HTTP(S) server (net_server.py) for the network tests, listening on 127.0.0.1.

#include "TestSupport.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

class NetTestServer
{
public:
    NetTestServer() = default;
    NetTestServer(const NetTestServer&) = delete;
    NetTestServer& operator=(const NetTestServer&) = delete;
    ~NetTestServer() { stop(); }

    // script: path of net_server.py; tlsDir: a folder with cert.pem and key.pem for HTTPS.
    bool start(const QString& script, const QStringList& extraArgs = {},
               const QString& tlsDir = QString())
    {
        QStringList args{script};
        args << extraArgs;
        if (!tlsDir.isEmpty()) {
            args << QStringLiteral("--tls") << QDir(tlsDir).filePath(QStringLiteral("cert.pem"))
                 << QDir(tlsDir).filePath(QStringLiteral("key.pem"));
            // base() and url() follow this scheme, so callers need not know which kind of server
            // was started.
            m_scheme = QStringLiteral("https");
        }
        m_port = ZvTest::StartPortServer(m_process, args);
        // A port of zero or below means that the server did not start.
        return m_port > 0;
    }

    void stop()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            // Waits for the killed process to end, so that QProcess is not destroyed while its
            // child still runs.
            m_process.waitForFinished(5000);
        }
    }

    int port() const { return m_port; }
    QString base() const { return QStringLiteral("%1://127.0.0.1:%2").arg(m_scheme).arg(m_port); }
    // The path must begin with '/', because base() ends right after the port.
    QUrl url(const QString& path) const { return QUrl(base() + path); }

    // A self-signed certificate for 127.0.0.1 made by openssl into dir (cert.pem, key.pem).
    static bool MakeSelfSignedCert(const QString& dir)
    {
        const QString key = QDir(dir).filePath(QStringLiteral("key.pem"));
        const QString cert = QDir(dir).filePath(QStringLiteral("cert.pem"));
        // The key comes first, since the certificate request below reads it from the file.
        if (ZvTest::Run(QStringLiteral("openssl"),
                        {QStringLiteral("genpkey"), QStringLiteral("-algorithm"),
                         QStringLiteral("EC"), QStringLiteral("-pkeyopt"),
                         QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-out"), key},
                        nullptr, 60000)
            != 0)
            return false;
        // Clients match an IP address against the subjectAltName entry, so the common name alone
        // would not do.
        return ZvTest::Run(QStringLiteral("openssl"),
                           {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-key"),
                            key, QStringLiteral("-out"), cert, QStringLiteral("-days"),
                            QStringLiteral("1"), QStringLiteral("-subj"),
                            QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                            QStringLiteral("subjectAltName=IP:127.0.0.1")},
                           nullptr, 60000)
            == 0;
    }

    // A loopback port that refuses connections, held for the whole test program.
    static int ClosedPort()
    {
        // Created on the first call and kept until the program ends, so each call returns the same
        // port.
        static const ZvTest::RefusedPort held;
        // Falls back to port 1 if no port could be held.
        return held.port() ? held.port() : 1;
    }

private:
    QProcess m_process;
    QString m_scheme = QStringLiteral("http");
    int m_port = 0;
};
