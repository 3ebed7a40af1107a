#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

namespace ZvAssoc {
namespace Detail {

// The XDG base folders of the running process, from the environment with the standard
// defaults; relative paths in the variables are ignored.
struct XdgFolders
{
    QString configHome;
    QStringList configDirs;
    QString dataHome;
    QStringList dataDirs;
    QStringList desktops; // XDG_CURRENT_DESKTOP, lower case, in order

    static XdgFolders FromEnvironment();

    // Every mimeapps.list to consult, highest precedence first: per folder the desktop-specific
    // lists, then mimeapps.list.
    QStringList MimeAppsLists() const;
    QString UserMimeAppsList() const;

    // True when a readable desktop file of that id lies under some applications/ folder.
    bool IsInstalled(const QString& desktopId) const;

    // The first installed id of the first [Default Applications] line of contentType met in
    // lookup order; empty when there is none.
    QString DefaultHandler(const QString& contentType) const;
};

// One mimeapps.list as lines with their own line ends, so that writing it back changes only
// the lines that were edited.
class MimeAppsFile
{
public:
    static MimeAppsFile Parse(const QByteArray& bytes);
    QByteArray Serialize() const;

    // The ids of the first line of key in group (empty when there is none).
    QStringList Values(const QByteArray& group, const QByteArray& key) const;

    // desktopId first on the [Default Applications] line of contentType, the ids it held after
    // it; desktopId dropped from the [Removed Associations] line, which goes when it empties.
    void MakeDefault(const QString& desktopId, const QByteArray& contentType);

private:
    struct Line
    {
        QByteArray text;
        QByteArray end; // "\n", "\r\n", or empty for a last line without one
    };

    static QByteArray GroupName(const QByteArray& text); // empty when the line is no header
    static QByteArray KeyOf(const QByteArray& text);     // empty when the line has no key
    static QStringList SplitIds(const QByteArray& text);
    QByteArray PreferredLineEnd() const;
    void InsertAfter(int index, const QByteArray& text);

    QVector<Line> m_lines;
};

// Claims every type for desktopId in one atomic write of the user's list. False, with nothing
// written, when the list exists but cannot be read, when desktopId is not installed or when the
// write fails; otherwise true when a fresh lookup returns desktopId for every type.
bool MakeDefaultHandler(const XdgFolders& folders, const QString& desktopId, const QStringList& contentTypes);

} // namespace Detail
} // namespace ZvAssoc
