/*
 * InitData picks a start theme and passes it to SetCurrentTheme, which stores it and has
 * LoadQssFile apply one combined sheet to the application. BuildStyleSheet reads the variables
 * from the theme's style.qss, then takes the listed sheets in order, points their image paths into
 * the theme folder, fills in the variables and joins the results. The building functions are
 * static and work from the theme name alone, so they can run without changing the current theme.
 */
#include "ZvMultiSkin.h"

#include "ZvResourcePaths.h"
#include "ZvStoredName.h"

#include "ZvFilePath.h"
#include "ZvJsonReader.h"
#include "ZvWidgetUtils.h"

#include <QApplication>
#include <QDebug>
#include <QFile>
#include <QJsonObject>
#include <QRegularExpression>


namespace {

QString StoredThemePath()
{
    return ZvUtils::ZvFilePath::GetCacheDirPath() + QStringLiteral("/theme");
}

QString ThemeFolder(const QString& theme)
{
    return QStringLiteral("%1/%2").arg(ZvResourcePaths::SkinRoot(), theme);
}

// Sheets are UTF-8 whatever the locale says.
bool ReadUtf8(const QString& path, QString* text)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    *text = QString::fromUtf8(file.readAll());
    return true;
}

} // namespace

std::unordered_map<std::string, std::string> parseDefines(const std::string& text)
{
    std::unordered_map<std::string, std::string> defines;
    // The value is one run without spaces: "@define accent #ff8800;" gives accent = "#ff8800",
    // while "@define edge 1px solid;" does not match and defines nothing.
    static const QRegularExpression pattern(QStringLiteral("@define\\s+(\\w+)\\s+([\\S]+)\\s*;"));
    auto it = pattern.globalMatch(QString::fromStdString(text));
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        defines[match.captured(1).toStdString()] = match.captured(2).toStdString();
    }
    return defines;
}

void replaceVariables(QString& sheet, const std::unordered_map<std::string, std::string>& defines)
{
    if (defines.empty())
        return;
    static const QRegularExpression reference(QStringLiteral("@(\\w+)"));
    QString result;
    result.reserve(sheet.size());
    int last = 0;
    auto it = reference.globalMatch(sheet);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const auto found = defines.find(match.captured(1).toStdString());
        // The copy position stays where it was, so an unknown reference is carried over with the
        // next piece of plain text. With only "bg" defined, "@bg @bgx" changes in its first word
        // alone, because "bgx" is looked up as a whole name.
        if (found == defines.end())
            continue;
        result += sheet.midRef(last, match.capturedStart() - last);
        result += QString::fromStdString(found->second);
        last = match.capturedEnd();
    }
    // Copies what follows the last replacement, which is the whole sheet when nothing was
    // replaced.
    result += sheet.midRef(last);
    sheet = result;
}

ZvMultiSkin::ZvMultiSkin(QObject* parent) : QObject(parent), m_current(QStringLiteral(""))
{
    connect(&m_listener, SIGNAL(SignalThemeChanged()), this, SLOT(SlotThemeChanged()));
}

ZvMultiSkin::~ZvMultiSkin() = default;

bool ZvMultiSkin::HasTheme(const QString& theme)
{
    return !theme.isEmpty() && QFile::exists(ThemeFolder(theme) + QStringLiteral("/qss.json"));
}

void ZvMultiSkin::InitData(const QString& defaultTheme)
{
    const QString stored = ZvStoredName::Read(StoredThemePath());
    // "dark" is not checked here, but SetCurrentTheme checks it again: without a tree for it,
    // nothing is stored or applied and the current theme stays as it was.
    QString start = QStringLiteral("dark");
    if (HasTheme(stored))
        start = stored;
    else if (HasTheme(defaultTheme))
        start = defaultTheme;
    SetCurrentTheme(start);
}

void ZvMultiSkin::SetCurrentTheme(const QString& theme)
{
    if (theme.isEmpty() || theme == m_current || !HasTheme(theme))
        return;
    // The property and m_current change before the sheet is applied, so code that runs on the
    // resulting style change already sees the new name.
    if (QCoreApplication* app = QCoreApplication::instance())
        app->setProperty("theme", theme);
    m_current = theme;
    ZvUtils::ZvFilePath::WriteFileData(StoredThemePath(), theme);
    LoadQssFile(theme);
}

QStringList ZvMultiSkin::SheetNames(const QString& theme)
{
    const QJsonObject config =
        ZvUtils::ZvJsonReader::ParseJsonFileToObject(ThemeFolder(theme) + QStringLiteral("/qss.json"));
    QStringList names = config.value(QStringLiteral("qss")).toString().split(QLatin1Char(','));
    // Comes last, so its rules win over equally specific ones in the sheets before it. A list
    // "a,b" gives a, b, linux.
    names.append(QStringLiteral("linux"));
    return names;
}

QString ZvMultiSkin::BuildStyleSheet(const QString& theme)
{
    const QString folder = ThemeFolder(theme);
    std::unordered_map<std::string, std::string> defines;
    QString styleText;
    // Variables come from this one file: an "@define" in another sheet adds nothing. If it cannot
    // be read, the map stays empty and references remain as written.
    if (ReadUtf8(folder + QStringLiteral("/qss/style.qss"), &styleText))
        defines = parseDefines(styleText.toStdString());

    const QString urlPrefix = QStringLiteral("url(%1/resources/").arg(folder);
    QString combined;
    for (const QString& name : SheetNames(theme)) {
        QString sheet;
        if (!ReadUtf8(QStringLiteral("%1/qss/%2.qss").arg(folder, name), &sheet))
            continue;
        // "url(:/a.png)" becomes "url(<theme folder>/resources/a.png)". This runs before the
        // variables are filled in, so a resource path inside a variable's value is not rewritten.
        sheet.replace(QLatin1String("url(:/"), urlPrefix);
        replaceVariables(sheet, defines);
        combined += sheet;
    }
    return combined;
}

void ZvMultiSkin::LoadQssFile(const QString& theme)
{
    // Style sheets need a QApplication. With a plain QCoreApplication, or none at all, the cast
    // gives null and the call does nothing.
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        // The sheets give a text field one colour, which Qt also takes for its placeholder.
        ZvWidgets::ZvWidgetUtils::DimPlaceholders();
        app->setStyleSheet(BuildStyleSheet(theme));
    }
}

void ZvMultiSkin::SlotThemeChanged()
{
    qDebug() << "System Theme Changed";
}

bool ZvMultiSkin::nativeEventFilter(const QByteArray&, void*, long*)
{
    // False lets Qt go on handling the event as usual.
    return false;
}
