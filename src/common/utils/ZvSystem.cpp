/*
 * Keeps per-product identity values, answers questions about the system and runs AES-256-CBC on
 * encoded text. The identity values live in one QSettings file per brand and product; two helpers
 * read and write it, and both first ask ZvStoreFile::Check and give up when the path is blocked. A
 * getter that finds nothing stored makes a value and writes it back, and machine ids are also held
 * in a process-wide map under a mutex. The AES-CBC entry points convert text to bytes and meet in
 * aesCbc, which checks lengths and does the cipher work.
 */
#include "ZvSystem.h"

#include "COperateSystem.h"
#include "ZvFilePath.h"
#include "ZvStoreFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QNetworkInterface>
#include <QRandomGenerator>
#include <QSettings>
#include <QStandardPaths>
#include <QSysInfo>

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>

namespace ZvUtils {
namespace {

// AES-256 takes a 256-bit key; the 128-bit block is also the length of a CBC iv.
constexpr int kAesKeyBytes = 32;
constexpr int kAesBlockBytes = 16;

QVariant readRegeditValue(const QString& path, const QString& key)
{
    // Qt's reader would wait for good on a FIFO in the file's place.
    if (ZvStoreFile::Check(path) == ZvStoreFile::State::Blocked)
        return QVariant();
    QSettings settings(path, QSettings::NativeFormat);
    // A missing key gives an invalid QVariant, which IsNewUser relies on to tell absent from
    // stored.
    return settings.contains(key) ? settings.value(key) : QVariant();
}

bool writeRegeditValue(const QString& path, const QString& key, const QVariant& value)
{
    if (ZvStoreFile::Check(path) == ZvStoreFile::State::Blocked)
        return false;
    QSettings settings(path, QSettings::NativeFormat);
    settings.setValue(key, value);
    // setValue changes the copy in memory; sync forces the write now, so that status can tell of a
    // failure.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

// Takes the first interface that is up, is neither loopback nor point-to-point (as many VPN
// tunnels are) and has a hardware address. Empty when none qualifies; GetPCID then uses
// fallbackSource.
QString getMainMacAddress()
{
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& item : interfaces) {
        const auto flags = item.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) || flags.testFlag(QNetworkInterface::IsLoopBack)
            || flags.testFlag(QNetworkInterface::IsPointToPoint))
            continue;
        if (!item.hardwareAddress().isEmpty())
            return item.hardwareAddress();
    }
    return QString();
}

QString getStringMd5(const QString& text)
{
    return ZvFilePath::GetStringMd5(text);
}

QString fallbackSource()
{
    // The upper bound is excluded, so 1 to 999 follows the time in milliseconds. The text cannot
    // be reproduced later, which is why GetPCID must keep the id made from it.
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))
        + QString::number(QRandomGenerator::global()->bounded(1, 1000));
}

// Machine ids made in this process, by identity file, so that a file that cannot be written
// does not give a new id on every call.
QMutex g_idMutex;
// The caller must hold g_idMutex while it uses the returned map.
QHash<QString, QString>& madeIds()
{
    static QHash<QString, QString> ids;
    return ids;
}

QByteArray aesCbc(bool encrypt, const QByteArray& key, const QByteArray& iv, const QByteArray& data)
{
    // OpenSSL reads 32 and 16 bytes through these pointers whatever the arrays hold, so other
    // lengths must stop here.
    if (key.size() != kAesKeyBytes || iv.size() != kAesBlockBytes)
        return QByteArray();
    // Padding adds at least one byte, so a ciphertext has at least one block: 16 or 32 bytes pass,
    // 0 or 20 do not. Encryption takes empty data too.
    if (!encrypt && (data.isEmpty() || data.size() % kAesBlockBytes != 0))
        return QByteArray();
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    if (!ctx)
        return QByteArray();
    // One extra block leaves room for the padding: 20 bytes encrypt to 32, and 16 bytes also to
    // 32.
    QByteArray out(data.size() + kAesBlockBytes, Qt::Uninitialized);
    auto* outBytes = reinterpret_cast<unsigned char*>(out.data());
    int updated = 0;
    int finished = 0;
    // The chain stops at the first failure. The final step writes behind the bytes of the update
    // and, when decrypting, is where bad padding shows.
    const bool ok =
        EVP_CipherInit_ex(ctx, EVP_aes_256_cbc(), nullptr, reinterpret_cast<const unsigned char*>(key.constData()),
                          reinterpret_cast<const unsigned char*>(iv.constData()), encrypt ? 1 : 0) == 1
        && EVP_CIPHER_CTX_set_padding(ctx, 1) == 1
        && EVP_CipherUpdate(ctx, outBytes, &updated, reinterpret_cast<const unsigned char*>(data.constData()),
                            data.size()) == 1
        && EVP_CipherFinal_ex(ctx, outBytes + updated, &finished) == 1;
    // Freed before the result is tested, so both outcomes release it.
    EVP_CIPHER_CTX_free(ctx);
    if (!ok) {
        // A failed decryption may already have written plain text here, so the buffer is wiped
        // before it is released.
        OPENSSL_cleanse(out.data(), size_t(out.size()));
        // Leave no error behind for other users of libcrypto on this thread.
        ERR_clear_error();
        return QByteArray();
    }
    // Cuts the buffer to the real length: 32 bytes of ciphertext holding 20 of plain text use a
    // 48-byte buffer, and 16 + 4 = 20 remain.
    out.resize(updated + finished);
    return out;
}

QByteArray fromBase64(const QString& text)
{
    // Characters outside the alphabet are skipped.
    return QByteArray::fromBase64(text.toLatin1());
}

} // namespace

// ---- identity and system facts ----------------------------------------------------------------

QString ZvSystem::GetSystemVersion()
{
    return QSysInfo::prettyProductName();
}

void ZvSystem::EnableHighDPISupport(bool)
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps, true);
}

QString ZvSystem::GetSettingsPath(const QString& brand, const QString& product)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/com.%1%2.info.plist").arg(brand, product);
}

QString ZvSystem::GetPCID(const QString& brand, const QString& product)
{
    const QString path = GetSettingsPath(brand, product);
    const QString stored = readRegeditValue(path, QStringLiteral("PCID")).toString();
    if (!stored.isEmpty())
        return stored;

    // Held from the lookup to the write, so two threads that both found nothing stored end up with
    // the same id.
    QMutexLocker locker(&g_idMutex);
    QString id = madeIds().value(path);
    if (id.isEmpty()) {
        QString sourceA = QString::fromUtf8(COperateSystem::GetSystemUDID().c_str());
        if (sourceA.isEmpty())
            sourceA = fallbackSource();
        QString sourceB = getMainMacAddress();
        if (sourceB.isEmpty())
            sourceB = fallbackSource();
        // 32 hex digits of the first MD5 plus digits 12 to 19 (counted from 0) of the second make
        // 40.
        id = getStringMd5(sourceA) + getStringMd5(sourceB).mid(12, 8);
        madeIds().insert(path, id);
    }
    // Also runs when the id came from the map, so a write that failed earlier is tried again.
    writeRegeditValue(path, QStringLiteral("PCID"), id);
    return id;
}

QString ZvSystem::GetChannel(const QString& brand, const QString& product, const QString& defaultChannel)
{
    const QString path = GetSettingsPath(brand, product);
    const QString stored = readRegeditValue(path, QStringLiteral("Channel")).toString();
    if (!stored.isEmpty())
        return stored;
    // The stored channel wins over defaultChannel on later calls, so the default matters just
    // until a write has succeeded.
    const QString channel = defaultChannel.isEmpty() ? QStringLiteral("official") : defaultChannel;
    writeRegeditValue(path, QStringLiteral("Channel"), channel);
    return channel;
}

bool ZvSystem::IsNewUser(const QString& brand, const QString& product)
{
    const QString path = GetSettingsPath(brand, product);
    // The presence of the key counts, not its value. While the file is blocked nothing can be
    // stored, and the answer stays true.
    if (readRegeditValue(path, QStringLiteral("NewUser")).isValid())
        return false;
    writeRegeditValue(path, QStringLiteral("NewUser"), true);
    return true;
}

QString ZvSystem::GetHardwareCpuArchitecture()
{
    const QString arch = QSysInfo::currentCpuArchitecture();
    // Whatever does not start with "arm64" is reported as x86_64.
    return arch.startsWith(QLatin1String("arm64")) ? QStringLiteral("arm64") : QStringLiteral("x86_64");
}

QString ZvSystem::GetBundleIdentifier()
{
    return QString::fromUtf8(COperateSystem::GetBundleIdentifier().c_str());
}

bool ZvSystem::IsDarkTheme()
{
    return COperateSystem::IsDarkTheme();
}

void ZvSystem::SetAutoStart(bool) {}

void ZvSystem::SleepComputer()
{
    COperateSystem::SleepComputer();
}

void ZvSystem::ShutdownComputer()
{
    COperateSystem::ShutdownComputer();
}

QString ZvSystem::GetLinuxOsInfo()
{
    QFile file(QStringLiteral("/etc/os-release"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QStringLiteral("Unknown");
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine());
        // The match is at the start of the line, so PRETTY_NAME= is passed over. NAME="Kylin"
        // gives Kylin: mid(5) drops the key, trimmed the line break, remove the quotes.
        if (line.startsWith(QLatin1String("NAME=")))
            return line.mid(5).trimmed().remove(QLatin1Char('"'));
    }
    return QStringLiteral("Unknown");
}

bool ZvSystem::IsKylinOs()
{
    return GetLinuxOsInfo().contains(QLatin1String("Kylin"), Qt::CaseInsensitive);
}

bool ZvSystem::IsUOS()
{
    // Kept in a local because a second GetLinuxOsInfo call would read the file again.
    const QString name = GetLinuxOsInfo();
    return name.contains(QLatin1String("UnionTech"), Qt::CaseInsensitive)
        || name.contains(QLatin1String("UOS"), Qt::CaseInsensitive);
}

// ---- AES ------------------------------------------------------------------------------------

QByteArray ZvSystem::AesCbcDecryptFromBase64(const QString& data, const QString& key, const QString& iv)
{
    return aesCbc(false, fromBase64(key), fromBase64(iv), fromBase64(data));
}

QByteArray ZvSystem::AesCbcCryptFromBase64(const QString& data, const QString& key, const QString& iv)
{
    const QByteArray cipher = aesCbc(true, fromBase64(key), fromBase64(iv), fromBase64(data));
    // Empty here means failure, since even empty data encrypts to one block.
    return cipher.isEmpty() ? QByteArray() : cipher.toBase64();
}

QByteArray ZvSystem::AesCbcDecryptFromString(const QString& data, const QString& key)
{
    // Goes through hexadecimal so that the split into iv and ciphertext stays in one method.
    return AesCbcDecryptFromHex(QString::fromLatin1(fromBase64(data).toHex()),
                                QString::fromLatin1(fromBase64(key).toHex()));
}

QByteArray ZvSystem::AesCbcDecryptFromHex(const QString& data, const QString& key)
{
    const QByteArray bytes = QByteArray::fromHex(data.toLatin1());
    // The first 16 bytes are the iv, so 16 or fewer leave nothing to decrypt; 48 bytes give the iv
    // and two blocks.
    if (bytes.size() <= kAesBlockBytes)
        return QByteArray();
    return aesCbc(false, QByteArray::fromHex(key.toLatin1()), bytes.left(kAesBlockBytes),
                  bytes.mid(kAesBlockBytes));
}

QByteArray ZvSystem::AesGcmDecryptFromHex(const QString&, const QString&, const QString&)
{
    return QByteArray();
}

QString ZvSystem::RsaPublicEncrypt(const QString&, const QString&)
{
    return QString();
}

QString ZvSystem::RsaPrivateDecrypt(const QString&, const QString&)
{
    return QString();
}

QByteArray ZvSystem::GetEncryptDecryptByte(QByteArray data, const char& k)
{
    // data is the method's own copy, so the caller's bytes stay as they are. A second pass with
    // the same k restores the input.
    for (char& byte : data)
        byte = char(byte ^ k);
    return data;
}

} // namespace ZvUtils
