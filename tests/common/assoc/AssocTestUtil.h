/*
 * Redirects the XDG lookups of the test process to a throwaway folder tree and asks xdg-mime, as a
 * second opinion, which program handles a type. Building a sandbox changes the environment of the
 * whole process, so the latest one built is the one in effect. The query starts its child from
 * that same environment, so the sandbox and any later qputenv call must come before it.
 */
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QtTest>

// A private set of XDG folders under one temporary root: config (XDG_CONFIG_HOME), etc
// (XDG_CONFIG_DIRS), data (XDG_DATA_HOME) and sys (XDG_DATA_DIRS), with no current desktop.
class XdgSandbox
{
public:
    XdgSandbox()
    {
        QDir root(m_dir.path());
        for (const char* sub : {"config", "etc", "data/applications", "sys/applications"})
            root.mkpath(QString::fromLatin1(sub));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(Path("config")));
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(Path("etc")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(Path("data")));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(Path("sys")));
        qunsetenv("XDG_CURRENT_DESKTOP");
    }

    QString Path(const QString& relative) const { return m_dir.path() + QLatin1Char('/') + relative; }
    QString UserList() const { return Path(QStringLiteral("config/mimeapps.list")); }

    void Write(const QString& relative, const QByteArray& bytes) const
    {
        const QString path = Path(relative);
        // Creates missing parent folders, so a caller can name a new sub-folder such as
        // sys/applications/kde without preparing it.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        // On failure this macro records the error and returns from Write alone; the calling test
        // runs on.
        QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
        file.write(bytes);
    }

    QByteArray Read(const QString& relative) const
    {
        QFile file(Path(relative));
        // The marker tells a list that is missing apart from one that is empty.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }

    // A minimal desktop entry under data/applications (or where relative says).
    void Install(const QString& relative) const
    {
        Write(relative, "[Desktop Entry]\nType=Application\nName=Test\nExec=true %F\n");
    }

private:
    // Deletes the whole tree on destruction, so paths taken from Path() must not outlive the
    // sandbox.
    QTemporaryDir m_dir;
};

// The environment xdg-mime sees: ours, with every hint of a particular desktop removed so that
// it takes its generic path.
inline QProcessEnvironment GenericDesktopEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"XDG_CURRENT_DESKTOP", "KDE_FULL_SESSION", "KDE_SESSION_VERSION",
                             "GNOME_DESKTOP_SESSION_ID", "DESKTOP_SESSION", "XDG_MENU_PREFIX",
                             "MATE_DESKTOP_SESSION_ID", "XDG_SESSION_DESKTOP"})
        env.remove(QString::fromLatin1(name));
    return env;
}

inline QString XdgMimeDefault(const QString& type)
{
    // The markers in angle brackets cannot equal a desktop file name, so a failed query shows its
    // cause in the comparison.
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (program.isEmpty())
        return QStringLiteral("<no xdg-mime>");
    QProcess p;
    p.setProcessEnvironment(GenericDesktopEnvironment());
    p.start(program, {QStringLiteral("query"), QStringLiteral("default"), type});
    if (!p.waitForFinished(20000))
        return QStringLiteral("<timeout>");
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}
