/*
 * Checks the AES-256-CBC helpers, the byte-wise XOR and the identity and settings functions of
 * ZvSystem. The expected cipher bytes come from two independent sources, published test vectors
 * and the openssl program, so an error made the same way in encryption and decryption still shows
 * up. The identity tests share settings files on disk with the functions they call, so they use
 * different brand names to keep one test's stored values out of another. Functions ending in _data
 * supply the rows, and the function of the same name without the suffix runs once per row.
 */
#include "TestSupport.h"

#include "COperateSystem.h"
#include "ZvSystem.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

using ZvUtils::ZvSystem;

namespace {

// NIST SP 800-38A, F.2.5 / F.2.6 (CBC-AES256).
const QByteArray kNistKey = "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4";
const QByteArray kNistIv = "000102030405060708090a0b0c0d0e0f";
// 64 bytes, exactly four AES blocks. Because the length is already a multiple of 16, PKCS#7 adds a
// whole extra block, so the padded ciphertext is 80 bytes.
const QByteArray kNistPlain = "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
                              "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710";
// The published ciphertext has no padding, so the tests append kNistPadBlock wherever a complete
// padded message is needed.
const QByteArray kNistCipher = "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
                               "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b";
// The block that PKCS#7 padding of the 64-byte message adds under the same key and chain.
const QByteArray kNistPadBlock = "3f461796d6b0d6b2e0c2a72b4d80e644";

// Join hex constants before calling this, not after. Each Base64 result may end in its own '='
// padding, so joined results would not be the encoding of the joined bytes.
QString b64(const QByteArray& hex)
{
    return QString::fromLatin1(QByteArray::fromHex(hex).toBase64());
}

// Runs the openssl program on input; returns its output, or a null array on failure.
QByteArray runOpenssl(const QStringList& args, const QByteArray& input)
{
    QProcess process;
    process.start(QStringLiteral("openssl"), args);
    // Fails, for example, when no openssl program is on the search path.
    if (!process.waitForStarted(10000))
        return QByteArray();
    process.write(input);
    // Closing standard input tells openssl that the data is complete. Without it, openssl would
    // keep waiting for more and the wait below would run into its 30 seconds.
    process.closeWriteChannel();
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QByteArray();
    const QByteArray out = process.readAllStandardOutput();
    // Empty output is a valid result, as when the ciphertext of an empty message is decrypted. It
    // is turned into an empty but non-null array so that a null array keeps its single meaning,
    // failure.
    return out.isNull() ? QByteArray("") : out;
}

} // namespace

class TestZvSystem : public QObject
{
    Q_OBJECT

private slots:
    void nistVectors()
    {
        const QByteArray cipher =
            QByteArray::fromBase64(ZvSystem::AesCbcCryptFromBase64(b64(kNistPlain), b64(kNistKey), b64(kNistIv)));
        // The helper returns Base64, decoded above. 64 bytes of plaintext must give 80 bytes,
        // which is the published ciphertext followed by the padding block.
        QCOMPARE(cipher.toHex(), kNistCipher + kNistPadBlock);
        QCOMPARE(ZvSystem::AesCbcDecryptFromBase64(b64(kNistCipher + kNistPadBlock), b64(kNistKey), b64(kNistIv))
                     .toHex(),
                 kNistPlain);
        // The IV-prefixed forms, as text and as hexadecimal.
        QCOMPARE(ZvSystem::AesCbcDecryptFromHex(QString::fromLatin1(kNistIv + kNistCipher + kNistPadBlock),
                                                QString::fromLatin1(kNistKey))
                     .toHex(),
                 kNistPlain);
        // The IV travels as the first 16 bytes of the data, so this input is 16 + 64 + 16 = 96
        // bytes before Base64.
        QCOMPARE(ZvSystem::AesCbcDecryptFromString(b64(kNistIv + kNistCipher + kNistPadBlock), b64(kNistKey))
                     .toHex(),
                 kNistPlain);
        // Without its padding block the NIST ciphertext ends in bad padding.
        QVERIFY(ZvSystem::AesCbcDecryptFromBase64(b64(kNistCipher), b64(kNistKey), b64(kNistIv)).isEmpty());
    }

    // The lengths sit around the block size. Padding turns 0 bytes into 16, 1 into 16, 16 into 32
    // and 1000 into 1008, so both a partly filled last block and a full extra block occur.
    void opensslInterop_data()
    {
        QTest::addColumn<QByteArray>("plain");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("one byte") << QByteArray("x");
        QTest::newRow("full block") << QByteArray("0123456789abcdef");
        // In UTF-8 this text has more bytes than characters, so a mix-up of the two lengths would
        // show.
        QTest::newRow("utf8 json") << QString::fromUtf8("{\"名\": \"Ünïcödé\"}\n").toUtf8();
        QTest::newRow("long") << QByteArray(1000, 'z');
    }
    void opensslInterop()
    {
        QFETCH(QByteArray, plain);
        const QByteArray key = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
        const QByteArray iv = QByteArray::fromHex("f0e0d0c0b0a090807060504030201000");
        // With -K and -iv openssl uses the raw key and IV given in hex. It derives nothing from a
        // password and writes no salt header, so its output is the bare ciphertext and can be
        // compared byte for byte.
        const QStringList encArgs{"enc", "-aes-256-cbc", "-K", key.toHex(), "-iv", iv.toHex()};

        // Made by openssl, read here.
        const QByteArray theirs = runOpenssl(encArgs, plain);
        QVERIFY(!theirs.isNull());
        QCOMPARE(ZvSystem::AesCbcDecryptFromBase64(theirs.toBase64(), key.toBase64(), iv.toBase64()), plain);
        // The raw bytes are joined first and then encoded as one Base64 text, with the IV in
        // front.
        QCOMPARE(ZvSystem::AesCbcDecryptFromString((iv + theirs).toBase64(), key.toBase64()), plain);

        // Made here, read by openssl.
        const QByteArray ours = QByteArray::fromBase64(
            ZvSystem::AesCbcCryptFromBase64(plain.toBase64(), key.toBase64(), iv.toBase64()));
        // CBC with a fixed key, IV and padding scheme is deterministic, so both sides must produce
        // identical bytes and not merely ones that decrypt to the same text.
        QCOMPARE(ours, theirs);
        // The -d goes onto a copy of the arguments. Key and IV stay the same and only the
        // direction changes.
        QCOMPARE(runOpenssl(QStringList(encArgs) << "-d", ours), plain);
    }

    void rejectsBadInput_data()
    {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("iv");
        QTest::addColumn<QByteArray>("cipher");
        // Each row starts from this valid set and spoils one part, so a rejection can be traced to
        // that part.
        const QByteArray key = QByteArray::fromHex(kNistKey);
        const QByteArray iv = QByteArray::fromHex(kNistIv);
        const QByteArray good = QByteArray::fromHex(kNistCipher + kNistPadBlock);
        QTest::newRow("key 31 bytes") << key.left(31) << iv << good;
        QTest::newRow("key 33 bytes") << key + 'x' << iv << good;
        // 16 bytes is a valid AES-128 key length, yet it must be refused here: the helpers accept
        // only 32-byte keys.
        QTest::newRow("key 16 bytes") << key.left(16) << iv << good;
        QTest::newRow("empty key") << QByteArray() << iv << good;
        QTest::newRow("iv 15 bytes") << key << iv.left(15) << good;
        QTest::newRow("iv 17 bytes") << key << iv + 'x' << good;
        QTest::newRow("empty iv") << key << QByteArray() << good;
        // 79 bytes, one short of five blocks.
        QTest::newRow("not a block multiple") << key << iv << good.left(good.size() - 1);
        QTest::newRow("empty cipher") << key << iv << QByteArray();
        // The first 64 bytes are whole blocks under the right key and IV, so no length check can
        // reject them and only the padding check remains.
        QTest::newRow("bad padding") << key << iv << good.left(64);
    }
    void rejectsBadInput()
    {
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, iv);
        QFETCH(QByteArray, cipher);
        QVERIFY(ZvSystem::AesCbcDecryptFromBase64(cipher.toBase64(), key.toBase64(), iv.toBase64()).isEmpty());
        // The IV-prefixed form takes the first 16 bytes as the IV and cannot notice an IV of
        // another length. With 15 bytes it would take the first ciphertext byte as the last IV
        // byte, so those rows are left out.
        if (iv.size() == 16)
            QVERIFY(ZvSystem::AesCbcDecryptFromString((iv + cipher).toBase64(), key.toBase64()).isEmpty());
        // Only rows with a wrong key or IV length apply to encryption. The rows that spoil the
        // ciphertext keep a valid key and IV, with which encryption has no reason to fail.
        if (key.size() != 32 || iv.size() != 16)
            QVERIFY(ZvSystem::AesCbcCryptFromBase64(QByteArray("data").toBase64(), key.toBase64(), iv.toBase64())
                        .isEmpty());
    }

    void wrongKeyGivesNoPlaintext()
    {
        QByteArray other = QByteArray::fromHex(kNistKey);
        // Flips the lowest bit of the first byte, 0x60 to 0x61. The length stays 32, so the key
        // passes any length check.
        other[0] = char(other[0] ^ 1);
        const QByteArray plain = ZvSystem::AesCbcDecryptFromBase64(b64(kNistCipher + kNistPadBlock),
                                                                   other.toBase64(), b64(kNistIv));
        // Compares with the plaintext and does not ask for an empty result, because bytes
        // decrypted under a wrong key can by chance end in valid padding and then come back as
        // garbage.
        QVERIFY(plain != QByteArray::fromHex(kNistPlain));
    }

    void shortIvPrefixedData()
    {
        QVERIFY(ZvSystem::AesCbcDecryptFromString(QString(), b64(kNistKey)).isEmpty());
        // An IV with nothing after it is no message, since even an empty plaintext is padded to
        // one 16-byte block.
        QVERIFY(ZvSystem::AesCbcDecryptFromString(b64(kNistIv), b64(kNistKey)).isEmpty());
        // 17 bytes: the IV and a single byte, which is not a whole block.
        QVERIFY(ZvSystem::AesCbcDecryptFromHex(QString::fromLatin1(kNistIv + "00"), kNistKey).isEmpty());
    }

    void xorBytes()
    {
        // The length is given because the data begins with a zero byte. Without it the array would
        // be built as a C string and end up empty.
        const QByteArray data("\x00\x01\xffxyz", 6);
        // XOR with zero changes nothing, which also shows that zero bytes in the data do not cut
        // the result short.
        QCOMPARE(ZvSystem::GetEncryptDecryptByte(data, '\0'), data);
        const QByteArray once = ZvSystem::GetEncryptDecryptByte(data, 'k');
        QVERIFY(once != data);
        // Applying the same key byte twice restores the data: 0x01 with 'k' (0x6b) gives 0x6a, and
        // 0x6a with 0x6b gives 0x01 again.
        QCOMPARE(ZvSystem::GetEncryptDecryptByte(once, 'k'), data);
    }

    // ---- identity ----

    void settingsPath()
    {
        const QString path = ZvSystem::GetSettingsPath(QString(), QStringLiteral("RlPlayer"));
        // Brand and product are joined without a separator, so an empty brand leaves just the
        // product name.
        QVERIFY(path.endsWith(QLatin1String("/com.RlPlayer.info.plist")));
        QVERIFY(ZvSystem::GetSettingsPath(QStringLiteral("Zuvo"), QStringLiteral("Player"))
                    .endsWith(QLatin1String("/com.ZuvoPlayer.info.plist")));
    }

    void storedIdIsKept()
    {
        const QString path = ZvSystem::GetSettingsPath(QStringLiteral("b1"), QStringLiteral("p"));
        {
            // The inner scope matters: the destructor of QSettings writes pending changes to the
            // file before GetPCID looks for them.
            QSettings settings(path, QSettings::NativeFormat);
            // Deliberately unlike a generated id, which has 40 lowercase hex digits, so getting it
            // back shows that a stored id is neither checked for form nor replaced.
            settings.setValue(QStringLiteral("PCID"), QStringLiteral("abcDEF123456"));
        }
        QCOMPARE(ZvSystem::GetPCID(QStringLiteral("b1"), QStringLiteral("p")), QStringLiteral("abcDEF123456"));
        QCOMPARE(ZvSystem::GetPCID(QStringLiteral("b1"), QStringLiteral("p")), QStringLiteral("abcDEF123456"));
    }

    void newIdIsStoredAndStable()
    {
        const QString id = ZvSystem::GetPCID(QStringLiteral("b2"), QStringLiteral("p"));
        // 40 digits, of which the first 32 are checked against the machine id below.
        QVERIFY2(QRegularExpression(QStringLiteral("^[0-9a-f]{40}$")).match(id).hasMatch(), qPrintable(id));
        QCOMPARE(ZvSystem::GetPCID(QStringLiteral("b2"), QStringLiteral("p")), id);
        QSettings settings(ZvSystem::GetSettingsPath(QStringLiteral("b2"), QStringLiteral("p")),
                           QSettings::NativeFormat);
        QCOMPARE(settings.value(QStringLiteral("PCID")).toString(), id);
        // With a machine id, the first 32 characters are its MD5.
        const std::string machine = ZvUtils::COperateSystem::GetSystemUDID();
        // Without a machine id only the form and the stability of the id can be checked.
        if (!machine.empty())
            QCOMPARE(id.left(32), QString::fromLatin1(QCryptographicHash::hash(QByteArray::fromStdString(machine),
                                                                              QCryptographicHash::Md5)
                                                          .toHex()));
    }

    void unwritableIdentityFileKeepsId()
    {
        // A folder in place of the file: it can be neither read nor written, even by root.
        const QString path = ZvSystem::GetSettingsPath(QStringLiteral("b3"), QStringLiteral("p"));
        QVERIFY(QDir().mkpath(path));
        const QString id = ZvSystem::GetPCID(QStringLiteral("b3"), QStringLiteral("p"));
        QCOMPARE(id.size(), 40);
        // The file cannot hand the id back here, so repeated calls must agree without it.
        QCOMPARE(ZvSystem::GetPCID(QStringLiteral("b3"), QStringLiteral("p")), id);
        QCOMPARE(ZvSystem::GetPCID(QStringLiteral("b3"), QStringLiteral("p")), id);
    }

    void channel_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("defaultChannel");
        QTest::addColumn<QString>("expected");
        QTest::newRow("nothing stored, no default") << QVariant() << QString() << "official";
        // A stored empty string counts as no channel, the same as a missing key.
        QTest::newRow("stored empty, no default") << QVariant(QString()) << QString() << "official";
        QTest::newRow("nothing stored, default") << QVariant() << "store_a" << "store_a";
        QTest::newRow("default kept untrimmed") << QVariant() << "ch b\n" << "ch b\n";
        QTest::newRow("stored wins over default") << QVariant("first") << "second" << "first";
    }
    void channel()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, defaultChannel);
        QFETCH(QString, expected);
        // The row name becomes part of the brand, giving each row its own settings file. "stored
        // wins over default" becomes "chstoredwinsoverdefault".
        const QString brand = QStringLiteral("ch%1").arg(QTest::currentDataTag()).remove(QLatin1Char(' '));
        const QString path = ZvSystem::GetSettingsPath(brand, QStringLiteral("p"));
        // An invalid QVariant means that the key is never written. QVariant(QString()) is valid,
        // so the "stored empty" row does write an empty value.
        if (stored.isValid()) {
            QSettings settings(path, QSettings::NativeFormat);
            settings.setValue(QStringLiteral("Channel"), stored);
        }
        QCOMPARE(ZvSystem::GetChannel(brand, QStringLiteral("p"), defaultChannel), expected);
        QSettings settings(path, QSettings::NativeFormat);
        // The channel that was settled on must also be in the file, even when it came from the
        // default or the fallback.
        QCOMPARE(settings.value(QStringLiteral("Channel")).toString(), expected);
        // Later defaults do not change the channel once fixed.
        QCOMPARE(ZvSystem::GetChannel(brand, QStringLiteral("p"), QStringLiteral("later")), expected);
    }

    void newUser()
    {
        QVERIFY(ZvSystem::IsNewUser(QStringLiteral("nu"), QStringLiteral("p")));
        // The first call itself uses up the new-user state, so asking has a lasting effect.
        QVERIFY(!ZvSystem::IsNewUser(QStringLiteral("nu"), QStringLiteral("p")));
        QVERIFY(!ZvSystem::IsNewUser(QStringLiteral("nu"), QStringLiteral("p")));
        // The state is kept per brand, so another brand starts out as new.
        QVERIFY(ZvSystem::IsNewUser(QStringLiteral("nu2"), QStringLiteral("p")));
    }

    void systemFacts()
    {
        QVERIFY(!ZvSystem::GetBundleIdentifier().isEmpty());
        const QString arch = ZvSystem::GetHardwareCpuArchitecture();
        // Only these two spellings are accepted, so the test fails on a machine of any other
        // architecture.
        QVERIFY(arch == QLatin1String("x86_64") || arch == QLatin1String("arm64"));
        QCOMPARE(ZvSystem::GetSystemVersion(), QSysInfo::prettyProductName());
        QVERIFY(!ZvSystem::GetLinuxOsInfo().isEmpty());
        QVERIFY(!ZvSystem::GetLinuxOsInfo().contains(QLatin1Char('"')));
        // Checked in one direction only: where the file is absent, nothing is asked of the id.
        if (QFile::exists(QStringLiteral("/etc/machine-id")))
            QVERIFY(!ZvUtils::COperateSystem::GetSystemUDID().empty());
    }
};

// The .moc file included next holds the meta-object code of the Q_OBJECT class, needed because the
// class is defined in a .cpp file.
ZV_TEST_MAIN(TestZvSystem)
#include "tst_zvsystem.moc"
