// Network media against servers on 127.0.0.1: plain HTTP plays, a server that never answers
// cannot hang a stop or an exit and times out, a server that stops sending ends playback with
// one error, HTTPS checks the server's certificate, and playlists keep the network rule (a
// served playlist never reaches a local file; a local one may name served segments).

#include "PlayerTestSupport.h"
#include "QtAV.h"

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <memory>

using namespace QtAV;
using QtAVTest::PlayerLog;

using ZvTest::FolderServer;

namespace {

// A one-file HTTP(S) server: answers every request with the whole body (Serve), with the
// headers and part of the body and then nothing more (Stall), or not at all (Silent).
class MiniServer : public QTcpServer
{
public:
    enum Mode { Serve, Stall, Silent };

    MiniServer(Mode mode, const QByteArray& body)
        : m_mode(mode)
        , m_body(body)
    {
    }

    void useTls(const QSslCertificate& cert, const QSslKey& key)
    {
        m_cert = cert;
        m_key = key;
        m_tls = true;
    }

    QString url(const QString& scheme) const
    {
        return QStringLiteral("%1://127.0.0.1:%2/clip.mp4").arg(scheme).arg(serverPort());
    }

    int connections = 0;
    int closedByClient = 0;
    int requests = 0;

protected:
    void incomingConnection(qintptr fd) override
    {
        ++connections;
        QTcpSocket* socket;
        if (m_tls) {
            auto* ssl = new QSslSocket(this);
            ssl->setSocketDescriptor(fd);
            ssl->setLocalCertificate(m_cert);
            ssl->setPrivateKey(m_key);
            ssl->startServerEncryption();
            socket = ssl;
        } else {
            socket = new QTcpSocket(this);
            socket->setSocketDescriptor(fd);
        }
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            ++closedByClient;
            socket->deleteLater();
        });
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
            buffer->append(socket->readAll());
            if (!buffer->contains("\r\n\r\n"))
                return;
            buffer->clear();
            ++requests;
            if (m_mode == Silent)
                return;
            QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: video/mp4\r\nContent-Length: "
                + QByteArray::number(m_body.size()) + "\r\nConnection: close\r\n\r\n";
            socket->write(head);
            socket->write(m_mode == Serve ? m_body : m_body.left(m_body.size() * 6 / 10));
        });
    }

private:
    Mode m_mode;
    QByteArray m_body;
    bool m_tls = false;
    QSslCertificate m_cert;
    QSslKey m_key;
};

QByteArray ClipBytes()
{
    QFile f(QtAVTest::ShortClip());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A self-signed certificate for 127.0.0.1 and its key (null where they could not be read);
// false when the openssl program did not run.
bool SelfSigned(QSslCertificate* cert, QSslKey* key)
{
    QTemporaryDir tmp;
    const QString keyPath = tmp.filePath("key.pem");
    const QString certPath = tmp.filePath("cert.pem");
    const int rc = ZvTest::Run("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                                           "-nodes", "-keyout", keyPath, "-out", certPath, "-days", "2", "-subj",
                                           "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
    if (rc != 0)
        return false;
    QFile certFile(certPath), keyFile(keyPath);
    if (certFile.open(QIODevice::ReadOnly) && keyFile.open(QIODevice::ReadOnly)) {
        *cert = QSslCertificate(&certFile, QSsl::Pem);
        *key = QSslKey(&keyFile, QSsl::Ec, QSsl::Pem);
    }
    return true;
}

QByteArray Playlist(const QString& segment)
{
    return "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:2\n#EXT-X-MEDIA-SEQUENCE:0\n#EXTINF:1.0,\n"
        + segment.toUtf8() + "\n#EXT-X-ENDLIST\n";
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

class TestNetwork : public QObject
{
    Q_OBJECT

private slots:
    void plainHttpPlaysToTheEnd()
    {
        MiniServer server(MiniServer::Serve, ClipBytes());
        QVERIFY(server.listen(QHostAddress::LocalHost));
        AVPlayer player;
        PlayerLog log(&player);
        player.play(server.url("http"));
        QTRY_COMPARE_WITH_TIMEOUT(log.count("stopped"), 1, 15000);
        QCOMPARE(log.count("started"), 1);
        QCOMPARE(log.count("error"), 0);
        QCOMPARE(player.mediaStatus(), EndOfMedia);
        QCOMPARE(player.statistics().video.codec, QStringLiteral("h264"));
    }

    void deadServerCannotHangStopOrExit()
    {
        MiniServer server(MiniServer::Silent, QByteArray());
        QVERIFY(server.listen(QHostAddress::LocalHost));
        {
            AVPlayer player; // default time-outs, far longer than this test waits
            PlayerLog log(&player);
            player.play(server.url("http"));
            QTRY_COMPARE_WITH_TIMEOUT(server.requests, 1, 5000);
            player.stop(); // the open under way is abandoned at once
            QTRY_COMPARE_WITH_TIMEOUT(server.closedByClient, 1, 5000);
            QCOMPARE(log.events, QStringList({"status:LoadingMedia", "status:NoMedia"}));

            player.play(server.url("http"));
            QTRY_COMPARE_WITH_TIMEOUT(server.requests, 2, 5000);
        } // destroyed while waiting for the server
        QTRY_COMPARE_WITH_TIMEOUT(server.closedByClient, 2, 5000);

        // with short time-outs the open gives up by itself, with one error
        AVPlayer player;
        player.setNetworkTimeouts(300, 300);
        PlayerLog log(&player);
        QSignalSpy errors(&player, &AVPlayer::error);
        player.play(server.url("http"));
        QVERIFY(errors.wait(10000));
        QCOMPARE(qvariant_cast<AVError>(errors.first().first()).error(), AVError::TimeoutError);
        QCOMPARE(log.count("started"), 0);
        QCOMPARE(player.isPlaying(), false);
    }

    void serverThatStopsSendingEndsWithOneError()
    {
        MiniServer server(MiniServer::Stall, ClipBytes());
        QVERIFY(server.listen(QHostAddress::LocalHost));
        AVPlayer player;
        player.setNetworkTimeouts(3000, 400);
        PlayerLog log(&player);
        bool playingAtError = false;
        connect(&player, &AVPlayer::error, this, [&] { playingAtError = player.isPlaying(); });
        player.play(server.url("http"));
        QTRY_COMPARE_WITH_TIMEOUT(log.count("stopped"), 1, 15000);
        QCOMPARE(log.count("started"), 1);
        QCOMPARE(log.count("error"), 1);
        QVERIFY(playingAtError); // reported while playing, then the stop
        const QStringList flow = log.flow();
        QCOMPARE(flow.mid(flow.indexOf("error")), QStringList({"error", "status:StalledMedia", "stopped"}));
    }

    void httpsChecksTheCertificate()
    {
        QSslCertificate cert;
        QSslKey key;
        if (!SelfSigned(&cert, &key))
            QSKIP("the openssl program is not available");
        QVERIFY(!cert.isNull() && !key.isNull());

        // the server serves the clip to anyone who accepts its self-signed certificate
        MiniServer server(MiniServer::Serve, ClipBytes());
        server.useTls(cert, key);
        QVERIFY(server.listen(QHostAddress::LocalHost));
        AVPlayer player;
        PlayerLog log(&player);
        QSignalSpy errors(&player, &AVPlayer::error);
        player.play(server.url("https"));
        QVERIFY(errors.wait(15000));
        QVERIFY(server.connections >= 1);
        QCOMPARE(server.requests, 0); // refused before any request was sent
        QCOMPARE(log.count("started"), 0);
        QCOMPARE(log.count("error"), 1);
    }

    void hlsSegmentsCheckTheCertificate_data()
    {
        QTest::addColumn<bool>("tls");
        QTest::newRow("plain segment plays") << false;
        QTest::newRow("self-signed segment refused") << true;
    }

    void hlsSegmentsCheckTheCertificate()
    {
        // A playlist over plain HTTP whose segment the demuxer opens itself: over plain HTTP
        // it plays, on a server with a self-signed certificate the connection is refused too.
        QFETCH(bool, tls);
        const QString ts = ZvTest::MakeFixture(QStringLiteral("qtav_short1s.ts"),
                                               {"-i", QtAVTest::ShortClip(), "-c", "copy", "-f", "mpegts"});
        QFile tsFile(ts);
        QVERIFY(tsFile.open(QIODevice::ReadOnly));
        MiniServer segments(MiniServer::Serve, tsFile.readAll());
        if (tls) {
            QSslCertificate cert;
            QSslKey key;
            if (!SelfSigned(&cert, &key))
                QSKIP("the openssl program is not available");
            QVERIFY(!cert.isNull() && !key.isNull());
            segments.useTls(cert, key);
        }
        QVERIFY(segments.listen(QHostAddress::LocalHost));
        const QString segment =
            QStringLiteral("%1://127.0.0.1:%2/segment0.ts").arg(tls ? "https" : "http").arg(segments.serverPort());
        const QByteArray playlist = "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXT-X-MEDIA-SEQUENCE:0\n#EXTINF:1.0,\n"
            + segment.toUtf8() + "\n#EXT-X-ENDLIST\n";
        MiniServer server(MiniServer::Serve, playlist);
        QVERIFY(server.listen(QHostAddress::LocalHost));
        AVPlayer player;
        PlayerLog log(&player);
        player.play(QStringLiteral("http://127.0.0.1:%1/list.m3u8").arg(server.serverPort()));
        QTRY_COMPARE_WITH_TIMEOUT(log.count("started") + log.count("error"), 1, 15000);
        QVERIFY(segments.connections >= 1);
        if (tls) {
            QCOMPARE(log.count("error"), 1);
            QCOMPARE(segments.requests, 0); // refused before any request was sent
        } else {
            QCOMPARE(log.count("started"), 1);
            QVERIFY(segments.requests >= 1);
        }
    }

    void playlistsKeepTheNetworkRule_data()
    {
        QTest::addColumn<QString>("localForm"); // how the served playlist names the local file
        QTest::newRow("file URL") << QStringLiteral("file://%1");
        QTest::newRow("file protocol") << QStringLiteral("file:%1");
    }

    void playlistsKeepTheNetworkRule()
    {
        QFETCH(QString, localForm);
        const QString ts = ZvTest::MakeFixture(QStringLiteral("qtav_short1s.ts"),
                                               {"-i", QtAVTest::ShortClip(), "-c", "copy", "-f", "mpegts"});
        QVERIFY(!ts.isEmpty());
        QTemporaryDir served;
        QVERIFY(QFile::copy(ts, served.filePath("segment0.ts")));
        FolderServer server(served.path());
        QVERIFY(server.port() > 0);
        const QString base = QStringLiteral("http://127.0.0.1:%1/").arg(server.port());

        // a served playlist naming a local file: refused, with one error and nothing started
        QVERIFY(WriteFile(served.filePath("local.m3u8"), Playlist(localForm.arg(ts))));
        {
            AVPlayer player;
            PlayerLog log(&player);
            QSignalSpy errors(&player, &AVPlayer::error);
            player.play(base + "local.m3u8");
            QVERIFY(errors.wait(15000));
            QCOMPARE(log.count("error"), 1);
            QCOMPARE(log.count("started"), 0);
            QCOMPARE(player.isPlaying(), false);
        }

        // a local playlist (a saved stream link) naming the server's segment: plays to the end
        QTemporaryDir local;
        const QString playlist = local.filePath("saved.m3u8");
        QVERIFY(WriteFile(playlist, Playlist(base + "segment0.ts")));
        AVPlayer player;
        PlayerLog log(&player);
        player.play(playlist);
        QTRY_COMPARE_WITH_TIMEOUT(log.count("stopped") + log.count("error"), 1, 15000);
        QCOMPARE(log.count("error"), 0);
        QCOMPARE(log.count("started"), 1);
        QCOMPARE(player.mediaStatus(), EndOfMedia);
        QCOMPARE(player.statistics().video.codec, QStringLiteral("h264"));
    }
};

ZV_TEST_MAIN(TestNetwork)
#include "tst_qtav_network.moc"
