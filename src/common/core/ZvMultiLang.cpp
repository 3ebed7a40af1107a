/*
 * The constructor reads the translation groups, but no translator is installed until a language is
 * set. InitData fills the language list, picks a start language and hands it to
 * SetCurrentLanguage, which publishes it as an application property, stores it and calls
 * LoadQmFile. That method works from m_current and m_groups, so both must be set before it runs.
 * m_translators owns what is installed, and ClearTranslator empties it before each load and on
 * destruction.
 */
#include "ZvMultiLang.h"

#include "ZvResourcePaths.h"
#include "ZvStoredName.h"

#include "ZvFilePath.h"
#include "ZvJsonReader.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

QString StoredLanguagePath()
{
    return ZvUtils::ZvFilePath::GetCacheDirPath() + QStringLiteral("/language");
}

// The suffix of Qt's own translation files (qtbase_<suffix>.qm) for each interface language.
QString QtTranslationSuffix(const QString& language)
{
    static const struct
    {
        const char* name;
        const char* suffix;
    } kSuffixes[] = {
        {"English", "en"},   {"German", "de"},     {"French", "fr"},   {"ChineseTW", "zh_TW"},
        {"Japanese", "ja"},  {"Spanish", "es"},    {"Korean", "ko"},   {"Polish", "pl"},
        {"Portuguese", "pt_BR"}, {"Chinese", "zh_CN"}, {"Italian", "it"},
    };
    // The comparison is exact, including case: "ChineseTW" gives "zh_TW" and so qtbase_zh_TW.qm,
    // while "chinesetw" gives an empty suffix, which QtTranslationFile answers with an empty path.
    for (const auto& entry : kSuffixes) {
        if (language == QLatin1String(entry.name))
            return QLatin1String(entry.suffix);
    }
    return QString();
}

} // namespace

ZvMultiLang::ZvMultiLang(QObject* parent) : QObject(parent)
{
    InitTranslator();
    ClearTranslator();
}

ZvMultiLang::~ZvMultiLang()
{
    ClearTranslator();
}

void ZvMultiLang::InitTranslator()
{
    const QJsonObject config = ZvUtils::ZvJsonReader::ParseJsonFileToObject(ZvResourcePaths::QmFolder() +
                                                                           QStringLiteral("/qm.json"));
    // A value such as "a,b" gives the groups "a" and "b". Without a "qm" string the split gives
    // one empty name, not an empty list. Spaces around a comma stay part of the name.
    m_groups = config.value(QStringLiteral("qm")).toString().split(QLatin1Char(','));
}

void ZvMultiLang::ClearTranslator()
{
    for (QTranslator* translator : qAsConst(m_translators)) {
        // Taken out of the application first, so that no text lookup can reach a deleted
        // translator.
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    m_translators.clear();
}

QString ZvMultiLang::QtTranslationFile(const QString& language)
{
    const QString suffix = QtTranslationSuffix(language);
    if (suffix.isEmpty())
        return QString();
    const QString path = QStringLiteral("%1/qtbase_%2.qm")
                             .arg(QLibraryInfo::location(QLibraryInfo::TranslationsPath), suffix);
    return QFile::exists(path) ? path : QString();
}

// Replaces the whole set for m_current. Installing a loaded translator makes Qt announce a
// language change, which reaches ZvMainView as the event that calls UpdateText().
void ZvMultiLang::LoadQmFile()
{
    ClearTranslator();
    // Qt's own texts (the file dialog, standard buttons) first, so that our groups, installed
    // after it and searched before it, keep the last word on any text both translate.
    const QString qtFile = QtTranslationFile(m_current);
    if (!qtFile.isEmpty()) {
        auto* translator = new QTranslator;
        if (translator->load(qtFile)) {
            QCoreApplication::installTranslator(translator);
            m_translators.append(translator);
        } else {
            delete translator;
        }
    }
    for (const QString& group : qAsConst(m_groups)) {
        // Group "a" with "German" gives <qm folder>/a/German.qm. A group without a file for this
        // language is skipped, and its texts then fall back to another translator or to the source
        // text.
        const QString path = QStringLiteral("%1/%2/%3.qm").arg(ZvResourcePaths::QmFolder(), group, m_current);
        if (!QFile::exists(path))
            continue;
        auto* translator = new QTranslator;
        translator->load(path);
        QCoreApplication::installTranslator(translator);
        m_translators.append(translator);
    }
}

QString ZvMultiLang::MatchLocale(const QList<QVariantMap>& list, const QString& localeName)
{
    const QString english = QStringLiteral("English");
    // The "C" and "POSIX" locales say nothing about a language.
    if (localeName.isEmpty() || localeName.compare(QLatin1String("C"), Qt::CaseInsensitive) == 0 ||
        localeName.compare(QLatin1String("POSIX"), Qt::CaseInsensitive) == 0)
        return english;
    for (const QVariantMap& entry : list) {
        const QString code = entry.value(QStringLiteral("locale_name")).toString();
        // Every string contains the empty string, so an entry without a code would match whatever
        // the locale is.
        if (code.isEmpty())
            continue;
        // Matching both ways lets "de_DE" find the code "de" and "zh" find "zh_CN". The first hit
        // wins, so list order matters: a "zh" entry placed before "zh_TW" would also take the
        // locale "zh_TW".
        if (localeName.contains(code, Qt::CaseInsensitive) || code.contains(localeName, Qt::CaseInsensitive))
            return entry.value(QStringLiteral("name")).toString();
    }
    return english;
}

void ZvMultiLang::InitData(const QString& defaultLanguage)
{
    m_list.clear();
    // Read before SetCurrentLanguage below overwrites the same file.
    const QString stored = ZvStoredName::Read(StoredLanguagePath());
    const QJsonArray array = ZvUtils::ZvJsonReader::ParseJsonFileToArray(ZvResourcePaths::ConfCommon() +
                                                                        QStringLiteral("/language.json"));
    for (const QJsonValue& value : array)
        m_list.append(value.toObject().toVariantMap());

    // The stored name and the default are taken as they are; only the system locale is looked up
    // in the list, which must be filled by then.
    QString chosen;
    if (!stored.isEmpty())
        chosen = stored;
    else if (!defaultLanguage.isEmpty())
        chosen = defaultLanguage;
    else
        chosen = MatchLocale(m_list, QLocale::system().name());
    // This also writes the choice to disk, so a language found through the locale counts as the
    // stored one at the next start.
    SetCurrentLanguage(chosen);
}

void ZvMultiLang::SetCurrentLanguage(const QString& language)
{
    // m_current starts empty, so an empty name also ends here until a language has been set.
    if (language == m_current)
        return;
    if (QCoreApplication* app = QCoreApplication::instance())
        app->setProperty("language", language);
    // Must precede LoadQmFile, which takes the language from m_current and not from a parameter.
    m_current = language;
    ZvUtils::ZvFilePath::WriteFileData(StoredLanguagePath(), language);
    LoadQmFile();
}

QVariantMap ZvMultiLang::GetLanguageInfo(const QString& name) const
{
    for (const QVariantMap& entry : m_list) {
        if (entry.value(QStringLiteral("name")).toString() == name)
            return entry;
    }
    return QVariantMap();
}

QString ZvMultiLang::GetCurrentAppleLanguage() const
{
    const QVariantMap info = GetLanguageInfo(m_current);
    // A language missing from the list gives "en", whereas a listed one without an
    // "apple_language" value gives an empty string.
    if (info.isEmpty())
        return QStringLiteral("en");
    return info.value(QStringLiteral("apple_language")).toString();
}
