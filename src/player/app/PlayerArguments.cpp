#include "PlayerArguments.h"

#include "ZvAV.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QUrl>

#include <cstdio>

namespace {

// Qt's own options (the application object takes them from argv on the first start).
const QSet<QString>& QtValueOptions()
{
    static const QSet<QString> names = {
        QStringLiteral("platform"), QStringLiteral("platformpluginpath"), QStringLiteral("platformtheme"),
        QStringLiteral("plugin"), QStringLiteral("qmljsdebugger"), QStringLiteral("qwindowgeometry"),
        QStringLiteral("qwindowicon"), QStringLiteral("qwindowtitle"), QStringLiteral("session"),
        QStringLiteral("display"), QStringLiteral("geometry"), QStringLiteral("style"), QStringLiteral("stylesheet")};
    return names;
}

const QSet<QString>& QtFlagOptions()
{
    static const QSet<QString> names = {QStringLiteral("reverse"), QStringLiteral("widgetcount"),
                                        QStringLiteral("nograb"), QStringLiteral("dograb"), QStringLiteral("sync")};
    return names;
}

const QSet<QString>& Operations()
{
    static const QSet<QString> names = {QString(), QStringLiteral("open"), QStringLiteral("list"),
                                        QStringLiteral("edit"), QStringLiteral("decode"), QStringLiteral("media2gif"),
                                        QStringLiteral("compress"), QStringLiteral("denoise")};
    return names;
}

bool SameInFileSystem(const QByteArray& bytes)
{
    return QFile::encodeName(QFile::decodeName(bytes)) == bytes;
}

// One file argument as the files it stands for; empty with *reason set when it is left out.
QStringList ResolveFile(const QByteArray& bytes, const QDir& base, QString* reason)
{
    if (bytes.isEmpty()) {
        *reason = QStringLiteral("an empty file name");
        return {};
    }
    if (!SameInFileSystem(bytes)) {
        *reason = QStringLiteral("the name is not valid in the file system's encoding");
        return {};
    }
    const QString text = QFile::decodeName(bytes);
    QString path = text;
    if (text.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        QUrl url(text);
        if (!url.isValid()) {
            *reason = QStringLiteral("not a valid file address");
            return {};
        }
        if (!url.host().isEmpty() && url.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0) {
            *reason = QStringLiteral("a file on another computer");
            return {};
        }
        url.setHost(QString());
        const QByteArray raw = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
        if (!SameInFileSystem(raw)) {
            *reason = QStringLiteral("the name is not valid in the file system's encoding");
            return {};
        }
        path = QFile::decodeName(raw);
        if (path.isEmpty()) {
            *reason = QStringLiteral("not a valid file address");
            return {};
        }
    } else if (text.contains(QLatin1String("://"))) {
        return {text}; // a network address
    }
    const QString absolute = QDir::cleanPath(base.absoluteFilePath(path));
    if (QFileInfo(absolute).isDir()) {
        const QStringList files = ListFolderMediaFiles(absolute);
        if (files.isEmpty())
            *reason = QStringLiteral("the folder holds no media files");
        return files;
    }
    return {absolute};
}

} // namespace

void PreparedArguments::PrintLeftOut() const
{
    for (const LeftOut& item : leftOut) {
        const QByteArray reason = item.reason.toLocal8Bit();
        fputs("ZvPlayer: not delivered: ", stderr);
        fwrite(item.argument.constData(), 1, size_t(item.argument.size()), stderr);
        fprintf(stderr, " (%s)\n", reason.constData());
    }
    fflush(stderr);
}

bool IsInstallerCommandLine(const QStringList& args)
{
    QCommandLineParser parser;
    const QCommandLineOption install(QStringLiteral("install"), QString(), QStringLiteral("value"));
    const QCommandLineOption uninstall(QStringLiteral("uninstall"), QString(), QStringLiteral("value"));
    parser.addOption(install);
    parser.addOption(uninstall);
    parser.parse(args); // unknown arguments do no harm
    return parser.isSet(install) || parser.isSet(uninstall);
}

QStringList ListFolderMediaFiles(const QString& folder)
{
    QDir dir(folder);
    dir.setNameFilters(ZvAV::GetAllVideoSuffix(true) + ZvAV::GetAllAudioSuffix(true));
    dir.setFilter(QDir::Files);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    QStringList files;
    const QFileInfoList entries = dir.entryInfoList();
    for (const QFileInfo& fi : entries)
        files << fi.absoluteFilePath();
    return files;
}

PreparedArguments PrepareArguments(int argc, char** argv, const QString& workingDir)
{
    QList<QByteArray> list;
    for (int i = 0; i < argc; ++i)
        list << QByteArray(argv[i] ? argv[i] : "");
    return PrepareArguments(list, workingDir);
}

PreparedArguments PrepareArguments(const QList<QByteArray>& argv, const QString& workingDir)
{
    PreparedArguments out;
    if (argv.isEmpty())
        return out;
    out.args << QFile::decodeName(argv.first());
    const QDir base(workingDir);
    if (argv.size() > 1) {
        // The auto-start switch goes on as it came (it is no file).
        const QString first = QFile::decodeName(argv.at(1));
        if (first.startsWith(QLatin1Char('/')) && first.contains(QLatin1String("auto-run")) && !QFileInfo::exists(first)) {
            for (int i = 1; i < argv.size(); ++i)
                out.args << QFile::decodeName(argv.at(i));
            return out;
        }
    }

    QString operation;
    QByteArray operationBytes;
    QList<QByteArray> inputs;
    QList<QByteArray> positional;
    bool onlyFiles = false;
    for (int i = 1; i < argv.size(); ++i) {
        const QByteArray& bytes = argv.at(i);
        if (onlyFiles || !bytes.startsWith('-') || bytes == "-") {
            positional << bytes;
            continue;
        }
        if (bytes == "--") {
            onlyFiles = true;
            continue;
        }
        QByteArray name = bytes.mid(bytes.startsWith("--") ? 2 : 1);
        QByteArray value;
        const int eq = name.indexOf('=');
        const bool inlineValue = eq >= 0;
        if (inlineValue) {
            value = name.mid(eq + 1);
            name = name.left(eq);
        }
        const QString option = QString::fromLatin1(name);
        const bool takesValue = option == QLatin1String("opt") || option == QLatin1String("i")
            || QtValueOptions().contains(option);
        if (takesValue && !inlineValue) {
            if (i + 1 >= argv.size()) {
                out.leftOut.append({bytes, QStringLiteral("the option needs a value")});
                continue;
            }
            value = argv.at(++i);
        }
        if (option == QLatin1String("opt")) {
            operationBytes = value;
            operation = QFile::decodeName(value);
        } else if (option == QLatin1String("i")) {
            inputs << value;
        } else if (takesValue || (!inlineValue && QtFlagOptions().contains(option))) {
            // Qt's own: nothing for the player.
        } else if (QFileInfo::exists(base.absoluteFilePath(QFile::decodeName(bytes)))) {
            positional << bytes; // a file whose name starts with a dash
        } else {
            out.leftOut.append({bytes, QStringLiteral("unknown option")});
        }
    }

    const QList<QByteArray> given = inputs + positional;
    if (!Operations().contains(operation)) {
        out.leftOut.append({operationBytes, QStringLiteral("unknown operation")});
        for (const QByteArray& bytes : given)
            out.leftOut.append({bytes, QStringLiteral("not opened: unknown operation")});
        return out;
    }
    QStringList files;
    for (const QByteArray& bytes : given) {
        QString reason;
        const QStringList resolved = ResolveFile(bytes, base, &reason);
        if (resolved.isEmpty())
            out.leftOut.append({bytes, reason});
        files << resolved;
    }
    const bool tool = !operation.isEmpty() && operation != QLatin1String("open") && operation != QLatin1String("list");
    if (tool && files.size() > 1) {
        for (int i = 1; i < files.size(); ++i)
            out.leftOut.append({QFile::encodeName(files.at(i)), QStringLiteral("a media tool opens one file")});
        files = files.mid(0, 1);
    }
    if (!operation.isEmpty())
        out.args << QStringLiteral("--opt") << operation;
    out.args << files;
    return out;
}
