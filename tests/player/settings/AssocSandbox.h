#pragma once

#include "AssocManager.h"
#include "LoggerObject.h"
#include "TestSupport.h"
#include "ZvApplication.h"
#include "ZvFilePath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

// The association tests' surroundings: the desktop's folders inside the temporary home (no
// system lists, no current desktop) and the player's desktop entry installed for the user, as
// the install puts it in a data folder.
namespace AssocSandbox {

inline QString Home(const QString& relative)
{
    return ZvTest::TempHome() + QLatin1Char('/') + relative;
}

// Called before the application object exists; PrepareEnvironment has set XDG_CONFIG_HOME and
// XDG_DATA_HOME under the temporary home already.
inline void PrepareDesktop()
{
    ZvTest::PrepareEnvironment();
    for (const char* sub : {"etc-xdg", "sys-share/applications", "data/applications"})
        QDir(ZvTest::TempHome()).mkpath(QString::fromLatin1(sub));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(Home(QStringLiteral("etc-xdg"))));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(Home(QStringLiteral("sys-share"))));
    qunsetenv("XDG_CURRENT_DESKTOP");
}

inline QString DesktopFile()
{
    return Home(QStringLiteral("data/applications/RlPlayer.desktop"));
}

inline void InstallDesktopFile()
{
    QFile file(DesktopFile());
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write("[Desktop Entry]\nType=Application\nName=Test\nExec=true %F\n");
}

inline QString UserList()
{
    return Home(QStringLiteral("config/mimeapps.list"));
}

inline QString SettingDir()
{
    return ZvUtils::ZvFilePath::GetCacheDirPath() + QStringLiteral("/setting");
}

inline QString UserTable()
{
    return SettingDir() + QStringLiteral("/assoc.json");
}

inline QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool WriteBytes(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}

inline QJsonArray ReadTable(const QString& path)
{
    return QJsonDocument::fromJson(ReadBytes(path)).array();
}

// name -> entry of a table.
inline QHash<QString, QJsonObject> ByName(const QJsonArray& table)
{
    QHash<QString, QJsonObject> entries;
    for (const QJsonValue& value : table)
        entries.insert(value.toObject().value(QStringLiteral("name")).toString(), value.toObject());
    return entries;
}

inline QStringList Claimed(const QJsonArray& table)
{
    QStringList names;
    for (const QJsonValue& value : table) {
        if (value.toObject().value(QStringLiteral("state")).toInt() == 1)
            names << value.toObject().value(QStringLiteral("name")).toString();
    }
    return names;
}

inline int LogLines(const QString& text)
{
    int count = 0;
    for (const QByteArray& line : ReadBytes(Home(QStringLiteral("log/assoc.log"))).split('\n'))
        count += line.contains(text.toUtf8()) ? 1 : 0;
    return count;
}

// A clean start for each case: no user table, no user list, the desktop entry installed.
inline void Reset()
{
    QFileInfo setting(SettingDir());
    if (setting.isDir())
        QDir(SettingDir()).removeRecursively();
    else
        QFile::remove(SettingDir());
    QFile::remove(UserList());
    InstallDesktopFile();
}

} // namespace AssocSandbox

// main() of the association tests: the sandboxed desktop, then the domestic edition's
// application object and a log file under the temporary home.
#define ZV_ASSOC_TEST_MAIN(TestClass)                                                          \
    int main(int argc, char** argv)                                                            \
    {                                                                                          \
        AssocSandbox::PrepareDesktop();                                                        \
        ZvApplication app(argc, argv);                                                         \
        QCoreApplication::setApplicationName(QStringLiteral("ZvPlayer"));                      \
        app.InitProduct(QStringLiteral("domestic"));                                           \
        app.SetCurrentLanguage(QStringLiteral("English"));                                     \
        ZvUtils::LoggerObject::InitLogger("assoc.log", ZvTest::TempHome().toUtf8().constData()); \
        TestClass tc;                                                                          \
        QTEST_SET_MAIN_SOURCE_PATH                                                             \
        const int result = QTest::qExec(&tc, argc, argv);                                      \
        ZvUtils::LoggerObject::ReleaseLogger();                                                \
        return result;                                                                         \
    }
