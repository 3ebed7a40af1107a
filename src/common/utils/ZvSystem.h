#pragma once

#include "zvutils_global.h"

#include <QByteArray>
#include <QString>

#include <string>
#include <utility>

namespace ZvUtils {

// System facts, the per-product identity file and the AES-256-CBC helpers.
class ZVUTILS_EXPORT ZvSystem
{
public:
    ZvSystem() = delete;

    // ---- identity and system facts ----
    static QString GetSystemVersion();
    // Turns on high-DPI scaling and pixmaps; call before the application object exists.
    static void EnableHighDPISupport(bool unused = false);
    // <generic config folder>/com.<brand><product>.info.plist
    static QString GetSettingsPath(const QString& brand, const QString& product);
    // The machine id (40 lower-case hex characters when made here), stored on first use and
    // the same for the whole process even when it cannot be stored.
    static QString GetPCID(const QString& brand, const QString& product);
    static QString GetChannel(const QString& brand, const QString& product, const QString& defaultChannel);
    static bool IsNewUser(const QString& brand, const QString& product);
    static QString GetHardwareCpuArchitecture();
    // Never empty.
    static QString GetBundleIdentifier();
    static bool IsDarkTheme();
    static void SetAutoStart(bool on);
    static void SleepComputer();
    static void ShutdownComputer();
    static QString GetLinuxOsInfo();
    static bool IsKylinOs();
    static bool IsUOS();

    // ---- AES-256-CBC with PKCS#7 padding ----
    // Key, iv and data are Base64 text. A key that is not 32 bytes, an iv that is not 16,
    // a ciphertext that is not a whole number of blocks or bad padding give an empty result.
    static QByteArray AesCbcDecryptFromBase64(const QString& data, const QString& key, const QString& iv);
    // Returns the ciphertext as Base64 text.
    static QByteArray AesCbcCryptFromBase64(const QString& data, const QString& key, const QString& iv);
    // Base64 text of 16 bytes of iv followed by the ciphertext; key as Base64 text.
    static QByteArray AesCbcDecryptFromString(const QString& data, const QString& key);
    // The same form as hexadecimal text.
    static QByteArray AesCbcDecryptFromHex(const QString& data, const QString& key);
    static QByteArray AesGcmDecryptFromHex(const QString& data, const QString& key, const QString& iv);
    static QString RsaPublicEncrypt(const QString& data, const QString& key);
    static QString RsaPrivateDecrypt(const QString& data, const QString& key);
    // Every byte combined with k by exclusive or.
    static QByteArray GetEncryptDecryptByte(QByteArray data, const char& k);
};

// Holds the name of a system service; no operation on this platform.
class ZVUTILS_EXPORT ZvService
{
public:
    explicit ZvService(std::wstring name) : m_name(std::move(name)) {}
    const std::wstring& name() const { return m_name; }

private:
    std::wstring m_name;
};

} // namespace ZvUtils
