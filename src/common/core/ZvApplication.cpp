/*
 * Holds the product configuration as dynamic properties of the application object, which other
 * code reads by name. InitProduct fills them in a fixed order: the domain, the domain's
 * product.json, values taken from the build and the machine, and the deployment settings. It then
 * starts the theme and the language with the defaults found there. Theme and language calls are
 * passed on to two manager objects that live from the constructor to the destructor. The developer
 * switches are not properties but come from a file read at each query.
 */
#include "ZvApplication.h"

#include "ZvMultiLang.h"
#include "ZvMultiSkin.h"
#include "ZvResourcePaths.h"

#include "ZvFilePath.h"
#include "ZvJsonReader.h"
#include "ZvSystem.h"

#include <QFileOpenEvent>
#include <QHostInfo>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSysInfo>

#ifndef ZV_APP_VERSION
// Without a version from the build, app_version is an empty string. A definition must be a string
// literal, as QStringLiteral requires.
#define ZV_APP_VERSION ""
#endif

// Set first in the constructor and cleared first in the destructor, so it is null outside the
// object's life and users test it before use.
ZvApplication* ZvApplication::s_instance = nullptr;

namespace {

// The architecture this program was built for, as the update configuration names it.
QString BuildArch()
{
#if defined(Q_PROCESSOR_ARM_64)
    return QStringLiteral("arm64");
#else
    return QStringLiteral("x64");
#endif
}

QString StringProperty(const QObject* object, const char* name)
{
    return object->property(name).toString();
}

} // namespace

ZvApplication::ZvApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    s_instance = this;
    m_lang = new ZvMultiLang(this);
    m_skin = new ZvMultiSkin(this);
}

ZvApplication::~ZvApplication()
{
    // Cleared before the managers go, so code reached from their destructors finds no application
    // instead of one being torn down. The event filter is taken off while m_skin still exists.
    s_instance = nullptr;
    removeNativeEventFilter(m_skin);
    delete m_skin;
    m_skin = nullptr;
    delete m_lang;
    m_lang = nullptr;
}

void ZvApplication::InitProduct(const QString& domain)
{
    // Must come first, because GetConfDomainPath builds the path of product.json from this
    // property.
    setProperty("domain", domain);

    const QJsonObject product =
        ZvUtils::ZvJsonReader::ParseJsonFileToObject(QStringLiteral("%1/product.json").arg(GetConfDomainPath()));
    // Each top-level key becomes a property of the same name. Properties set further down replace
    // a product.json entry that has the same key.
    for (const QString& key : product.keys())
        setProperty(key.toUtf8().constData(), product.value(key).toVariant());

    setProperty("app_version", QStringLiteral(ZV_APP_VERSION));
    setProperty("arch", BuildArch());
    setProperty("os_arch", ZvUtils::ZvSystem::GetHardwareCpuArchitecture());

    const QString brand = StringProperty(this, "brand_name");
    QString productName = StringProperty(this, "product_name");
    // Only the local copy loses its whitespace: "My App" goes into pc_id and channel as "MyApp",
    // while the product_name property keeps the space.
    productName.remove(QRegularExpression(QStringLiteral("\\s")));
    setProperty("pc_id", ZvUtils::ZvSystem::GetPCID(brand, productName));
    setProperty("pc_name", QHostInfo::localHostName().left(30));

    const QString channelFile = ZvUtils::ZvFilePath::GetAppDirPath() + QStringLiteral("/channel.conf");
    setProperty("channel",
                ZvUtils::ZvSystem::GetChannel(brand, productName, ZvUtils::ZvFilePath::ReadFileData(channelFile)));

    // Keys and service addresses come with the deployment, never from product.json or code.
    const QJsonObject deploy = ZvUtils::ZvJsonReader::ParseJsonFileToObject(ZvResourcePaths::DeploySettings());
    // A key absent from the settings is set to an empty string, which also wipes a value
    // product.json gave under that name.
    for (const char* key : {"key", "sign_key", "conf_key", "conf_iv", "test_server", "formal_server", "update_server"})
        setProperty(key, deploy.value(QLatin1String(key)).toString());

    setProperty("sys_version", ZvUtils::ZvSystem::GetSystemVersion());
    // Only the dots go: "5.15.0-91" becomes "5150-91".
    setProperty("kernel_version", QSysInfo::kernelVersion().remove(QLatin1Char('.')));

    // Both defaults are properties from product.json, so these calls must follow the loop that
    // copies its keys.
    InitSkin(StringProperty(this, "default_theme"));
    InitLanguage(StringProperty(this, "default_language"));
}

QString ZvApplication::GetConfDomainPath() const
{
    return QStringLiteral("%1/%2").arg(ZvResourcePaths::ConfRoot(), StringProperty(this, "domain"));
}

QString ZvApplication::GetConfCommonPath() const
{
    return ZvResourcePaths::ConfCommon();
}

QString ZvApplication::GetInfoDomainPath() const
{
    return QStringLiteral("%1/%2").arg(ZvResourcePaths::InfoRoot(), StringProperty(this, "domain"));
}

QString ZvApplication::GetSkinPath() const
{
    return ZvResourcePaths::SkinRoot();
}

QString ZvApplication::GetSkinThemePath() const
{
    return QStringLiteral("%1/%2").arg(ZvResourcePaths::SkinRoot(), GetCurrentTheme());
}

QString ZvApplication::GetPID() const
{
    return StringProperty(this, "pid_linux");
}

QString ZvApplication::GetCurrentTheme() const
{
    return m_skin->GetCurrentTheme();
}

void ZvApplication::SetCurrentTheme(const QString& theme)
{
    m_skin->SetCurrentTheme(theme);
}

void ZvApplication::InitSkin(const QString& defaultTheme)
{
    m_skin->InitData(defaultTheme);
    // Installing twice would filter twice; remove first so a second call stays harmless.
    removeNativeEventFilter(m_skin);
    installNativeEventFilter(m_skin);
}

void ZvApplication::InitLanguage(const QString& defaultLanguage)
{
    m_lang->InitData(defaultLanguage);
}

QString ZvApplication::GetCurrentLanguage()
{
    return m_lang->GetCurrentLanguage();
}

void ZvApplication::SetCurrentLanguage(const QString& language)
{
    m_lang->SetCurrentLanguage(language);
}

QString ZvApplication::GetCurrentAppleLanguage()
{
    return m_lang->GetCurrentAppleLanguage();
}

QList<QVariantMap> ZvApplication::GetLanguageList()
{
    return m_lang->GetLanguageList();
}

QVariantMap ZvApplication::getDevMap() const
{
    return ZvUtils::ZvJsonReader::ParseJsonFileToObject(ZvUtils::ZvFilePath::GetAppDirPath() +
                                                        QStringLiteral("/tamor.json"))
        .toVariantMap();
}

bool ZvApplication::DevSwitch(const QString& key) const
{
    const QVariantMap map = getDevMap();
    // Only a value that converts to 1 switches on, so 1 and true do, while 0, 2 or a missing key
    // do not.
    return !map.isEmpty() && map.contains(key) && map.value(key).toInt() == 1;
}

bool ZvApplication::isDev() const
{
    return DevSwitch(QStringLiteral("dev"));
}

bool ZvApplication::isProxy() const
{
    return DevSwitch(QStringLiteral("proxy"));
}

bool ZvApplication::event(QEvent* e)
{
    // The signals go out before the base class handles the event, which is passed on in either
    // case.
    if (e->type() == QEvent::FileOpen)
        emit SignalOpenFileEvent(static_cast<QFileOpenEvent*>(e)->file());
    else if (e->type() == QEvent::ApplicationActivate)
        emit SignalAppActivateEvent();
    return QApplication::event(e);
}
