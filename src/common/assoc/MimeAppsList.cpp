/*
 * Finds and changes default applications through the XDG mimeapps.list files. XdgFolders takes the
 * folders from the environment, orders the lists by precedence and checks that a handler's desktop
 * file exists. MimeAppsFile splits a list into lines, edits the ones concerned and joins them
 * again. MakeDefaultHandler ties these together: it checks the handler, reads the user's list,
 * edits it in memory, replaces the file in one step and looks the types up again to confirm the
 * result.
 */
#include "MimeAppsList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace ZvAssoc {
namespace Detail {

namespace {

// Group names are held without brackets, the form in which GroupName returns them.
const QByteArray kDefaultGroup("Default Applications");
const QByteArray kRemovedGroup("Removed Associations");

// An unset, empty or relative variable gives an empty string, which tells the caller to use its
// default.
QString EnvPath(const char* name)
{
    const QString value = QFile::decodeName(qgetenv(name));
    return QDir::isAbsolutePath(value) ? QDir::cleanPath(value) : QString();
}

// The fallback applies only when no absolute path is left. "/etc/xdg:rel:/opt/xdg/" gives /etc/xdg
// and /opt/xdg, in that order.
QStringList EnvPathList(const char* name, const QStringList& fallback)
{
    QStringList result;
    const QString value = QFile::decodeName(qgetenv(name));
    for (const QString& part : value.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (QDir::isAbsolutePath(part))
            result << QDir::cleanPath(part);
    }
    return result.isEmpty() ? fallback : result;
}

bool ReadWholeFile(const QString& path, QByteArray* bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *bytes = file.readAll();
    // readAll cannot report a failure itself. Without this check a partly read list could be
    // edited and written back shortened.
    return file.error() == QFileDevice::NoError;
}

// The relative paths under applications/ that a desktop id may name: the id itself, and the
// forms in which some of its dashes stand for folder separators.
QStringList DesktopFileCandidates(const QString& desktopId)
{
    QStringList result{desktopId};
    const QStringList parts = desktopId.split(QLatin1Char('-'));
    const int joints = parts.size() - 1;
    // Each dash doubles the number of forms, so the limit of 8 holds them to 256. An id with more
    // dashes is looked up only under its own name.
    if (joints < 1 || joints > 8)
        return result;
    // Each set bit of mask turns one dash into a folder separator. For a-b-c.desktop, mask 1 gives
    // a/b-c.desktop, mask 2 gives a-b/c.desktop and mask 3 gives a/b/c.desktop.
    for (int mask = 1; mask < (1 << joints); ++mask) {
        QStringList segments{parts.first()};
        for (int j = 0; j < joints; ++j) {
            if (mask & (1 << j))
                segments << parts.at(j + 1);
            else
                segments.last() += QLatin1Char('-') + parts.at(j + 1);
        }
        // Doubled dashes would make empty segments, and an id such as ..-x.desktop would become
        // ../x.desktop and leave the applications folder.
        bool sound = true;
        for (const QString& s : segments) {
            if (s.isEmpty() || s == QLatin1String(".") || s == QLatin1String(".."))
                sound = false;
        }
        if (sound)
            result << segments.join(QLatin1Char('/'));
    }
    return result;
}

} // namespace

XdgFolders XdgFolders::FromEnvironment()
{
    XdgFolders f;
    const QString home = QDir::homePath();
    f.configHome = EnvPath("XDG_CONFIG_HOME");
    if (f.configHome.isEmpty())
        f.configHome = home + QStringLiteral("/.config");
    f.dataHome = EnvPath("XDG_DATA_HOME");
    if (f.dataHome.isEmpty())
        f.dataHome = home + QStringLiteral("/.local/share");
    f.configDirs = EnvPathList("XDG_CONFIG_DIRS", {QStringLiteral("/etc/xdg")});
    f.dataDirs = EnvPathList("XDG_DATA_DIRS", {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")});
    const QString desktops = QString::fromUtf8(qgetenv("XDG_CURRENT_DESKTOP"));
    // The order is kept because it decides which desktop's list is consulted first.
    for (const QString& d : desktops.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        // A desktop name becomes part of a file name: anything that could leave the folder is
        // not a desktop name.
        if (!d.contains(QLatin1Char('/')) && d != QLatin1String(".") && d != QLatin1String(".."))
            f.desktops << d.toLower();
    }
    return f;
}

// With desktop gnome the order begins with gnome-mimeapps.list and mimeapps.list in configHome,
// then the same pair in each config folder; the applications folders follow, the user's before the
// system's.
QStringList XdgFolders::MimeAppsLists() const
{
    QStringList folders{configHome};
    folders << configDirs;
    folders << dataHome + QStringLiteral("/applications");
    for (const QString& d : dataDirs)
        folders << d + QStringLiteral("/applications");

    QStringList result;
    for (const QString& folder : folders) {
        for (const QString& desktop : desktops)
            result << folder + QLatin1Char('/') + desktop + QStringLiteral("-mimeapps.list");
        result << folder + QStringLiteral("/mimeapps.list");
    }
    return result;
}

QString XdgFolders::UserMimeAppsList() const
{
    return configHome + QStringLiteral("/mimeapps.list");
}

bool XdgFolders::IsInstalled(const QString& desktopId) const
{
    // The id is appended to a folder path below, so one that contains a slash is refused.
    if (!desktopId.endsWith(QLatin1String(".desktop")) || desktopId.contains(QLatin1Char('/')))
        return false;
    const QStringList candidates = DesktopFileCandidates(desktopId);
    QStringList roots{dataHome};
    roots << dataDirs;
    for (const QString& root : roots) {
        for (const QString& relative : candidates) {
            const QFileInfo info(root + QStringLiteral("/applications/") + relative);
            if (info.isFile() && info.isReadable())
                return true;
        }
    }
    return false;
}

QString XdgFolders::DefaultHandler(const QString& contentType) const
{
    const QByteArray key = contentType.toUtf8();
    for (const QString& path : MimeAppsLists()) {
        QByteArray bytes;
        // A list that is missing or unreadable is passed over and the next one is tried.
        if (!ReadWholeFile(path, &bytes))
            continue;
        const MimeAppsFile file = MimeAppsFile::Parse(bytes);
        // Ids whose desktop file is absent are skipped, so a stale default gives way to the next
        // id or the next list.
        for (const QString& id : file.Values(kDefaultGroup, key)) {
            if (IsInstalled(id))
                return id;
        }
    }
    return QString();
}

// Nothing is dropped, so Serialize returns the same bytes for an unedited file. "a\r\nb" becomes
// the line a with end "\r\n" and the line b with no end.
MimeAppsFile MimeAppsFile::Parse(const QByteArray& bytes)
{
    MimeAppsFile file;
    int start = 0;
    while (start < bytes.size()) {
        const int nl = bytes.indexOf('\n', start);
        Line line;
        if (nl < 0) {
            line.text = bytes.mid(start);
            start = bytes.size();
        } else {
            int textEnd = nl;
            // The bound matters for an empty line: at the start of the file, textEnd - 1 would be
            // -1.
            if (textEnd > start && bytes.at(textEnd - 1) == '\r')
                --textEnd;
            line.text = bytes.mid(start, textEnd - start);
            line.end = bytes.mid(textEnd, nl + 1 - textEnd);
            start = nl + 1;
        }
        file.m_lines.append(line);
    }
    return file;
}

QByteArray MimeAppsFile::Serialize() const
{
    QByteArray out;
    for (const Line& line : m_lines)
        out += line.text + line.end;
    return out;
}

QByteArray MimeAppsFile::GroupName(const QByteArray& text)
{
    const QByteArray t = text.trimmed();
    if (t.size() >= 2 && t.startsWith('[') && t.endsWith(']'))
        return t.mid(1, t.size() - 2);
    return QByteArray();
}

// Blank lines, comments, headers and lines without a name before the equals sign have no key, so
// the editing code leaves them as they are.
QByteArray MimeAppsFile::KeyOf(const QByteArray& text)
{
    const QByteArray t = text.trimmed();
    if (t.isEmpty() || t.startsWith('#') || t.startsWith('['))
        return QByteArray();
    const int eq = t.indexOf('=');
    return eq > 0 ? t.left(eq).trimmed() : QByteArray();
}

// Expects a line that has a key. Blanks and empty parts vanish: "video/mp4=a.desktop; ;b.desktop;"
// gives a.desktop and b.desktop.
QStringList MimeAppsFile::SplitIds(const QByteArray& text)
{
    const int eq = text.indexOf('=');
    QStringList ids;
    for (const QByteArray& part : text.mid(eq + 1).split(';')) {
        const QString id = QString::fromUtf8(part.trimmed());
        if (!id.isEmpty())
            ids << id;
    }
    return ids;
}

QStringList MimeAppsFile::Values(const QByteArray& group, const QByteArray& key) const
{
    QByteArray current;
    for (const Line& line : m_lines) {
        const QByteArray name = GroupName(line.text);
        if (!name.isEmpty()) {
            current = name;
            continue;
        }
        // The first matching line decides even if it lists no ids. A group that appears twice is
        // searched in both places.
        if (current == group && KeyOf(line.text) == key)
            return SplitIds(line.text);
    }
    return QStringList();
}

// Added lines take the line end of the first line that has one, so a "\r\n" file stays uniform; an
// empty file gets "\n".
QByteArray MimeAppsFile::PreferredLineEnd() const
{
    for (const Line& line : m_lines) {
        if (!line.end.isEmpty())
            return line.end;
    }
    return QByteArrayLiteral("\n");
}

void MimeAppsFile::InsertAfter(int index, const QByteArray& text)
{
    Line line{text, PreferredLineEnd()};
    if (index >= 0 && m_lines.at(index).end.isEmpty()) {
        // The line we follow was the last one and had no line end: it gets one, and the new
        // last line goes without, as the file did.
        m_lines[index].end = line.end;
        line.end.clear();
    }
    // Index -1 puts the line at the front, which is how an empty file gets its first line.
    m_lines.insert(index + 1, line);
}

// One pass rewrites the matching lines and notes where a new line would go. For p.desktop,
// "video/mp4=a.desktop;p.desktop;" becomes "video/mp4=p.desktop;a.desktop;". A line is added only
// when no default line for the type was found.
void MimeAppsFile::MakeDefault(const QString& desktopId, const QByteArray& contentType)
{
    QByteArray current;
    int defaultGroups = 0;   // [Default Applications] headers seen so far
    int insertAfter = -1;    // header or last key line of the first [Default Applications]
    bool written = false;
    for (int i = 0; i < m_lines.size(); ++i) {
        const QByteArray name = GroupName(m_lines.at(i).text);
        if (!name.isEmpty()) {
            current = name;
            if (current == kDefaultGroup && ++defaultGroups == 1)
                insertAfter = i;
            continue;
        }
        const QByteArray key = KeyOf(m_lines.at(i).text);
        if (key.isEmpty())
            continue;
        // Blank lines and comments do not move this position, so a new entry lands right after the
        // last key and before any blank line that separates the groups.
        if (current == kDefaultGroup && defaultGroups == 1)
            insertAfter = i;
        if (key != contentType || (current != kDefaultGroup && current != kRemovedGroup))
            continue;
        QStringList ids = SplitIds(m_lines.at(i).text);
        ids.removeAll(desktopId);
        if (current == kDefaultGroup) {
            ids.prepend(desktopId);
            written = true;
        } else if (ids.isEmpty()) {
            m_lines.remove(i);
            if (insertAfter >= i)
                --insertAfter;
            // The next line has moved into this index; stepping back keeps the loop from skipping
            // it.
            --i;
            continue;
        }
        m_lines[i].text = contentType + '=' + ids.join(QLatin1Char(';')).toUtf8() + ';';
    }
    if (written)
        return;
    const QByteArray newLine = contentType + '=' + desktopId.toUtf8() + ';';
    if (insertAfter >= 0) {
        InsertAfter(insertAfter, newLine);
        return;
    }
    const int last = m_lines.size() - 1;
    InsertAfter(last, '[' + kDefaultGroup + ']');
    InsertAfter(last + 1, newLine);
}

bool MakeDefaultHandler(const XdgFolders& folders, const QString& desktopId, const QStringList& contentTypes)
{
    if (!folders.IsInstalled(desktopId))
        return false;
    const QString path = folders.UserMimeAppsList();
    const QFileInfo info(path);
    QByteArray before;
    // exists() follows links and is false for a dangling one. The isSymLink test catches that
    // case: the read then fails and the link is not replaced.
    if (info.exists() || info.isSymLink()) {
        // A list we cannot read is one we cannot keep: it is never replaced.
        if (!ReadWholeFile(path, &before))
            return false;
    }
    MimeAppsFile file = MimeAppsFile::Parse(before);
    for (const QString& type : contentTypes)
        file.MakeDefault(desktopId, type.toUtf8());
    const QByteArray after = file.Serialize();
    // An existing list that already has the wanted content is not written again.
    if (after != before || !info.exists()) {
        if (!QDir().mkpath(folders.configHome))
            return false;
        // QSaveFile writes to a temporary file and puts it in place on commit, so any failure
        // before that leaves the old list whole.
        QSaveFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(after) != after.size() || !out.commit())
            return false;
    }
    // A desktop-specific list in configHome ranks above the file just written. If it names another
    // installed handler for a type, the result is false although the write succeeded.
    for (const QString& type : contentTypes) {
        if (folders.DefaultHandler(type) != desktopId)
            return false;
    }
    return true;
}

} // namespace Detail
} // namespace ZvAssoc
