#include "ZvMultiLang.h"

#include "ZvResourcePaths.h"
#include "ZvStoredName.h"

#include "ZvFilePath.h"
#include "ZvJsonReader.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>
#include <QTranslator>

namespace {

QString StoredLanguagePath()
{
    return ZvUtils::ZvFilePath::GetCacheDirPath() + QStringLiteral("/language");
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
    m_groups = config.value(QStringLiteral("qm")).toString().split(QLatin1Char(','));
}

void ZvMultiLang::ClearTranslator()
{
    for (QTranslator* translator : qAsConst(m_translators)) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    m_translators.clear();
}

void ZvMultiLang::LoadQmFile()
{
    ClearTranslator();
    for (const QString& group : qAsConst(m_groups)) {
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
        if (code.isEmpty())
            continue;
        if (localeName.contains(code, Qt::CaseInsensitive) || code.contains(localeName, Qt::CaseInsensitive))
            return entry.value(QStringLiteral("name")).toString();
    }
    return english;
}

void ZvMultiLang::InitData(const QString& defaultLanguage)
{
    m_list.clear();
    const QString stored = ZvStoredName::Read(StoredLanguagePath());
    const QJsonArray array = ZvUtils::ZvJsonReader::ParseJsonFileToArray(ZvResourcePaths::ConfCommon() +
                                                                        QStringLiteral("/language.json"));
    for (const QJsonValue& value : array)
        m_list.append(value.toObject().toVariantMap());

    QString chosen;
    if (!stored.isEmpty())
        chosen = stored;
    else if (!defaultLanguage.isEmpty())
        chosen = defaultLanguage;
    else
        chosen = MatchLocale(m_list, QLocale::system().name());
    SetCurrentLanguage(chosen);
}

void ZvMultiLang::SetCurrentLanguage(const QString& language)
{
    if (language == m_current)
        return;
    if (QCoreApplication* app = QCoreApplication::instance())
        app->setProperty("language", language);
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
    if (info.isEmpty())
        return QStringLiteral("en");
    return info.value(QStringLiteral("apple_language")).toString();
}
