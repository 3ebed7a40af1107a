/*
 * Splits a command line into its parts in one loop, ParseArguments, which the Parse overloads
 * feed. Each argument travels as bytes and text together: options are recognised by the text,
 * while a file keeps its bytes for the later encoding check. The loop takes an option with its
 * value, steps over Qt's own and records in leftOut what it cannot place; the installer choice and
 * the order of the files are settled after it. The disk is consulted only to see whether an
 * unknown dashed argument names a file.
 */
#include "PlayerCommandLine.h"

#include "AVToolBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace {

// Qt's own options (the application object takes them from argv on the first start).
const QSet<QString>& QtValueOptions()
{
    // Each of these takes the next argument with it, so that "-style fusion" does not leave
    // "fusion" behind as a file. A Qt option missing from both sets is treated as unknown.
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

// The operations that open a media tool, by the tool's id. The crop tool has none.
const QHash<QString, int>& ToolOperations()
{
    static const QHash<QString, int> tools = {
        {QStringLiteral("edit"), AVToolBox::kTool_Edit},         {QStringLiteral("decode"), AVToolBox::kTool_Decode},
        {QStringLiteral("media2gif"), AVToolBox::kTool_Gif},     {QStringLiteral("compress"), AVToolBox::kTool_Compress},
        {QStringLiteral("denoise"), AVToolBox::kTool_Denoise}};
    return tools;
}

PlayerCommandLine::Argument FromBytes(const QByteArray& bytes)
{
    return {bytes, QFile::decodeName(bytes)};
}

PlayerCommandLine::Argument FromText(const QString& text)
{
    return {QFile::encodeName(text), text};
}

PlayerCommandLine ParseArguments(const QList<PlayerCommandLine::Argument>& argv, const QString& workingDir)
{
    using Argument = PlayerCommandLine::Argument;
    PlayerCommandLine out;
    if (argv.isEmpty())
        return out;
    out.program = argv.first().text;
    out.arguments = argv.mid(1);

    QList<Argument> inputs;
    QList<Argument> positional;
    bool onlyFiles = false;
    bool install = false;
    bool uninstall = false;
    QString installValue;
    QString uninstallValue;
    for (int i = 1; i < argv.size(); ++i) {
        const Argument& argument = argv.at(i);
        const QString& text = argument.text;
        if (onlyFiles || !text.startsWith(QLatin1Char('-')) || text == QLatin1String("-")) {
            positional << argument;
            continue;
        }
        if (text == QLatin1String("--")) {
            onlyFiles = true;
            // An index into argv, program included: for "ZvPlayer a.mp4 -- -b.mp4" it is 2, and
            // QtArgumentCount then shows Qt the program and a.mp4.
            out.endOfOptions = i;
            continue;
        }
        const bool twoDashes = text.startsWith(QLatin1String("--"));
        QString name = text.mid(twoDashes ? 2 : 1);
        QByteArray valueBytes = argument.bytes.mid(twoDashes ? 2 : 1);
        Argument value;
        const int eq = name.indexOf(QLatin1Char('='));
        const bool inlineValue = eq >= 0;
        if (inlineValue) {
            // The value is cut from the bytes, so it keeps a name that does not decode. The '=' is
            // looked for again because its position can differ between bytes and text. Only the
            // first one separates: -i=a=b.mp4 gives a=b.mp4.
            value = FromBytes(valueBytes.mid(valueBytes.indexOf('=') + 1));
            name = name.left(eq);
        }
        const bool installer = twoDashes && (name == QLatin1String("install") || name == QLatin1String("uninstall"));
        const bool takesValue = installer || name == QLatin1String("opt") || name == QLatin1String("i")
            || QtValueOptions().contains(name);
        bool missingValue = false;
        if (takesValue && !inlineValue) {
            if (i + 1 >= argv.size()) {
                out.leftOut.append({argument.bytes, QStringLiteral("the option needs a value")});
                missingValue = true;
            } else {
                // The next argument is the value whatever it looks like, and the loop skips it: in
                // "-i -- x" the file is "--" and options are still read afterwards.
                value = argv.at(++i);
            }
        }
        if (twoDashes && !inlineValue && name == QLatin1String("auto-run")) {
            out.autoStart = true;
        } else if (installer) {
            // Given without a value it still counts, as mode 0.
            if (name == QLatin1String("install")) {
                install = true;
                installValue = value.text;
            } else {
                uninstall = true;
                uninstallValue = value.text;
            }
        } else if (missingValue) {
            // Already recorded in leftOut; going on would take the empty value for an operation or
            // a file.
            continue;
        } else if (name == QLatin1String("opt")) {
            // A repeated --opt replaces the earlier one, while -i values add up.
            out.hasOperation = true;
            out.operation = value;
        } else if (name == QLatin1String("i")) {
            inputs << value;
        } else if (takesValue || (!inlineValue && QtFlagOptions().contains(name))) {
            // Qt's own: nothing for the player.
        } else if (!workingDir.isEmpty() && QFileInfo::exists(QDir(workingDir).absoluteFilePath(text))) {
            // The whole argument is looked up, dashes and '=' included. Known options are matched
            // first, so -sync is Qt's even if a file has that name; after "--" it is a file.
            positional << argument; // a file whose name starts with a dash
        } else {
            out.leftOut.append({argument.bytes, QStringLiteral("unknown option")});
        }
    }
    if (install) {
        out.installer = PlayerCommandLine::Installer::Install;
        out.installerValue = installValue;
    } else if (uninstall) {
        out.installer = PlayerCommandLine::Installer::Uninstall;
        out.installerValue = uninstallValue;
    }
    // "a.mp4 -i b.mp4" gives b.mp4, then a.mp4.
    out.files = inputs + positional;
    return out;
}

} // namespace

QStringList PlayerCommandLine::FileTexts() const
{
    QStringList texts;
    for (const Argument& file : files)
        texts << file.text;
    return texts;
}

int PlayerCommandLine::ToolOfOperation(const QString& operation)
{
    // The match is exact, case included: "edit" finds its tool, "Edit" gives -1.
    return ToolOperations().value(operation, -1);
}

int PlayerCommandLine::Tool() const
{
    return ToolOfOperation(operation.text);
}

bool PlayerCommandLine::KnownOperation() const
{
    const QString& name = operation.text;
    return name.isEmpty() || name == QLatin1String("open") || name == QLatin1String("list") || Tool() >= 0;
}

PlayerCommandLine PlayerCommandLine::Parse(const QList<QByteArray>& argv, const QString& workingDir)
{
    QList<Argument> list;
    for (const QByteArray& bytes : argv)
        list << FromBytes(bytes);
    return ParseArguments(list, workingDir);
}

PlayerCommandLine PlayerCommandLine::Parse(int argc, char** argv, const QString& workingDir)
{
    QList<QByteArray> list;
    for (int i = 0; i < argc; ++i)
        list << QByteArray(argv[i] ? argv[i] : "");
    return Parse(list, workingDir);
}

PlayerCommandLine PlayerCommandLine::Parse(const QStringList& args)
{
    QList<Argument> list;
    for (const QString& text : args)
        list << FromText(text);
    // With no working folder, an unknown dashed argument before "--" goes to leftOut even if a
    // file has that name.
    return ParseArguments(list, QString());
}
