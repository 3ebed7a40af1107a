#pragma once

#include "zvcore_global.h"

#include <QApplication>
#include <QList>
#include <QString>
#include <QVariantMap>

class ZvMultiLang;
class ZvMultiSkin;

// The application object: the process-wide registry of the edition's product configuration
// (dynamic properties of this object), owner of the language and theme managers, and the
// source of the file-open and activation signals.
class ZVCORE_EXPORT ZvApplication : public QApplication
{
    Q_OBJECT
public:
    ZvApplication(int& argc, char** argv);
    ~ZvApplication() override;

    static ZvApplication* s_instance;

    // Fills the properties from the edition's product.json, the machine and the deployment
    // settings, then applies the theme and installs the language.
    void InitProduct(const QString& domain);

    QString GetConfDomainPath() const;
    QString GetConfCommonPath() const;
    QString GetInfoDomainPath() const;
    QString GetSkinPath() const;
    QString GetSkinThemePath() const;

    // The product id on this platform (property pid_linux).
    QString GetPID() const;

    QString GetCurrentTheme() const;
    void SetCurrentTheme(const QString& theme);
    void InitSkin(const QString& defaultTheme);

    void InitLanguage(const QString& defaultLanguage);
    QString GetCurrentLanguage();
    void SetCurrentLanguage(const QString& language);
    QString GetCurrentAppleLanguage();
    QList<QVariantMap> GetLanguageList();

    // Developer switches of tamor.json beside the executable, read anew on every call.
    bool isDev() const;
    bool isProxy() const;
    QVariantMap getDevMap() const;

signals:
    void SignalOpenFileEvent(const QString& strFile);
    void SignalAppActivateEvent();
    void SignalAppQuitEvent();

protected:
    bool event(QEvent* e) override;

private:
    bool DevSwitch(const QString& key) const;

    ZvMultiLang* m_lang = nullptr;
    ZvMultiSkin* m_skin = nullptr;
};
