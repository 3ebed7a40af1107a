#include "TestSupport.h"

#include "ZvFilePath.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using ZvUtils::ZvFilePath;

// Stands in for the desktop's file manager on a private session bus.
class FakeFileManager : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    QStringList shown;

public slots:
    void ShowItems(const QStringList& uris, const QString& startupId)
    {
        Q_UNUSED(startupId)
        shown += uris;
    }
};

class TestReveal : public QObject
{
    Q_OBJECT

    QProcess m_bus;
    QString m_address;
    QTemporaryDir m_dir;
    FakeFileManager m_manager;

    QString fallbackLog() const { return m_dir.filePath(QStringLiteral("xdg-open.log")); }

private slots:
    void initTestCase()
    {
        // A stand-in xdg-open that records its arguments.
        const QString bin = m_dir.filePath(QStringLiteral("bin"));
        QVERIFY(QDir().mkpath(bin));
        QFile script(bin + QStringLiteral("/xdg-open"));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + fallbackLog().toUtf8() + ".tmp\"\n"
                     "mv \"" + fallbackLog().toUtf8() + ".tmp\" \"" + fallbackLog().toUtf8() + "\"\n");
        script.close();
        QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        qputenv("PATH", bin.toUtf8() + ':' + qgetenv("PATH"));

        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty())
            return;
        m_bus.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        QVERIFY(m_bus.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(m_bus.canReadLine(), 10000);
        m_address = QString::fromUtf8(m_bus.readLine().trimmed());
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_address.toUtf8());
        QVERIFY(QDBusConnection::sessionBus().isConnected());

        QDBusConnection service = QDBusConnection::connectToBus(m_address, QStringLiteral("filemanager"));
        QVERIFY(service.isConnected());
        QVERIFY(service.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), &m_manager,
                                       QDBusConnection::ExportAllSlots));
        QVERIFY(service.registerService(QStringLiteral("org.freedesktop.FileManager1")));
    }

    void cleanupTestCase()
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("filemanager"));
        if (m_bus.state() != QProcess::NotRunning) {
            m_bus.terminate();
            m_bus.waitForFinished(5000);
        }
    }

    void fileManagerShowsTheFile()
    {
        if (m_address.isEmpty())
            QSKIP("dbus-daemon is not installed");
        const QString file = m_dir.filePath(QStringLiteral("my clip #1.mp4"));
        QFile(file).open(QIODevice::WriteOnly);
        ZvFilePath::OpenFolderAndSelectFile(file);
        QTRY_COMPARE(m_manager.shown, QStringList{QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded)});
        QVERIFY(!QFile::exists(fallbackLog()));
    }

    void withoutFileManagerTheFolderOpens()
    {
        QDBusConnection service(QStringLiteral("filemanager"));
        if (service.isConnected())
            QVERIFY(service.unregisterService(QStringLiteral("org.freedesktop.FileManager1")));
        const QString folder = m_dir.filePath(QStringLiteral("sub folder; $(touch x)"));
        QVERIFY(QDir().mkpath(folder));
        ZvFilePath::OpenFolderAndSelectFile(folder + QStringLiteral("/a.mp4"));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(fallbackLog()), 20000);
        QFile log(fallbackLog());
        QVERIFY(log.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(log.readAll()), folder + QLatin1Char('\n'));
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("x"))));
    }
};

ZV_TEST_MAIN(TestReveal)
#include "tst_reveal.moc"
