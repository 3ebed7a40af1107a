/*
 * Turns a parsed command line into the argument list the player acts on, and sets aside, with a
 * reason, what it does not pass on. PrepareArguments sends the bytes of each file argument through
 * ResolveFile, which gives a network address as it stands, a local file as a clean absolute path
 * and a folder as its media files. The list is then built in a fixed order: program, --auto-run,
 * --opt with its operation, files. Rejected arguments only gather in leftOut until the caller has
 * PrintLeftOut write them.
 */
#include "PlayerArguments.h"

#include "ZvAV.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <cstdio>

namespace {

// Decoding bytes that are invalid in the file system's encoding loses them, so encoding the text
// again gives other bytes. A name that survives the round trip can be opened from its text.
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
        // Percent escapes stand for bytes, not characters. The path is taken still encoded and
        // undone into bytes, so %FF becomes the byte 0xFF and meets the same encoding check as a
        // plain name.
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
    // An absolute path ignores the base. With base /home/u, "../v/a.mp4" becomes /home/v/a.mp4.
    // Whether the file exists is not checked here.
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
        // Written as raw bytes, so that a name that cannot be decoded still comes out as it was
        // given.
        fwrite(item.argument.constData(), 1, size_t(item.argument.size()), stderr);
        fprintf(stderr, " (%s)\n", reason.constData());
    }
    fflush(stderr);
}

bool IsInstallerCommandLine(const QStringList& args)
{
    return PlayerCommandLine::Parse(args).installer != PlayerCommandLine::Installer::None;
}

QStringList ListFolderMediaFiles(const QString& folder)
{
    QDir dir(folder);
    // Besides the catalogue, the common sound formats it does not name: a folder of music in
    // them is taken whole (what each file is, sound or video, the playlist reads from its
    // streams once it is added).
    static const QStringList kMoreAudio{QStringLiteral("*.opus"), QStringLiteral("*.aif"),
                                        QStringLiteral("*.weba"), QStringLiteral("*.spx")};
    dir.setNameFilters(ZvAV::GetAllVideoSuffix(true) + ZvAV::GetAllAudioSuffix(true) + kMoreAudio);
    // Without QDir::Hidden hidden files are left out, and subfolders are not searched. The name
    // filters ignore case, so B.OPUS matches *.opus.
    dir.setFilter(QDir::Files);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    QStringList files;
    const QFileInfoList entries = dir.entryInfoList();
    for (const QFileInfo& fi : entries)
        files << fi.absoluteFilePath();
    return files;
}

PreparedArguments PrepareArguments(const QList<QByteArray>& argv, const QString& workingDir)
{
    // An empty argv gives empty args; the other overload would put an empty program name into
    // them.
    if (argv.isEmpty())
        return {};
    return PrepareArguments(PlayerCommandLine::Parse(argv, workingDir), workingDir);
}

PreparedArguments PrepareArguments(const PlayerCommandLine& line, const QString& workingDir)
{
    PreparedArguments out;
    out.args << line.program;
    if (line.autoStart)
        out.args << QStringLiteral("--auto-run");
    out.leftOut = line.leftOut;
    const QDir base(workingDir);
    if (!line.KnownOperation()) {
        out.leftOut.append({line.operation.bytes, QStringLiteral("unknown operation")});
        for (const PlayerCommandLine::Argument& file : line.files)
            out.leftOut.append({file.bytes, QStringLiteral("not opened: unknown operation")});
        return out;
    }
    QStringList files;
    for (const PlayerCommandLine::Argument& file : line.files) {
        QString reason;
        const QStringList resolved = ResolveFile(file.bytes, base, &reason);
        if (resolved.isEmpty())
            out.leftOut.append({file.bytes, reason});
        files << resolved;
    }
    const QString operation = line.Operation();
    // Counted after folders are resolved: a tool given a folder of three media files keeps the
    // first by name and reports the other two.
    if (line.Tool() >= 0 && files.size() > 1) {
        for (int i = 1; i < files.size(); ++i)
            out.leftOut.append({QFile::encodeName(files.at(i)), QStringLiteral("a media tool opens one file")});
        files = files.mid(0, 1);
    }
    if (!operation.isEmpty())
        out.args << QStringLiteral("--opt") << operation;
    out.args << files;
    return out;
}
