#pragma once

#include "zvcore_global.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class QTranslator;

// The interface-language manager: the offered languages (language.json), the translation
// groups (qm.json), the stored choice ("language" in the per-user folder) and one installed
// translator per group of the current language.
class ZVCORE_EXPORT ZvMultiLang : public QObject
{
    Q_OBJECT
public:
    explicit ZvMultiLang(QObject* parent = nullptr);
    ~ZvMultiLang() override;

    // Loads the language list and applies the start language: the stored one, else
    // defaultLanguage, else the one matching the system locale, else "English".
    void InitData(const QString& defaultLanguage);
    // Stores the name and installs its translators; nothing when it is already current.
    void SetCurrentLanguage(const QString& language);

    void InitTranslator();
    void ClearTranslator();
    void LoadQmFile();

    QVariantMap GetLanguageInfo(const QString& name) const;
    QString GetCurrentAppleLanguage() const;
    QString GetCurrentLanguage() const { return m_current; }
    QList<QVariantMap> GetLanguageList() const { return m_list; }
    QStringList GetTranslationGroups() const { return m_groups; }

    // The name of the first entry whose locale code and the locale name contain one another
    // (case-insensitive); "English" when none does, and for the "C" and "POSIX" locales.
    // Qt's own translation file (qtbase) of a language in Qt's translations folder, or empty
    // when there is none (the package with Qt's translations is not installed).
    static QString QtTranslationFile(const QString& language);

    static QString MatchLocale(const QList<QVariantMap>& list, const QString& localeName);

private:
    QString m_current;
    QList<QVariantMap> m_list;
    QList<QTranslator*> m_translators;
    QStringList m_groups;
};
