/*
 * Exercises the JSON file helpers against real files in one temporary folder: plain reads, key
 * lookups, saves, encrypted saves and writes cut short. Expected bytes are mostly built with
 * QJsonDocument and compared with what is on disk, so the stored format is checked as well as the
 * round trip. Read failures show up as empty or null results, and failed saves are judged by what
 * the file holds afterwards. The test methods share the folder but use different file names, so
 * they need no particular order.
 */
#include "TestSupport.h"

#include "ZvFilePath.h"
#include "ZvJsonReader.h"
#include "ZvSystem.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

using ZvUtils::ZvJsonReader;

namespace {

// The key and IV are handed over as Base64 text, and every encrypted save that should succeed uses
// this pair.
const QString kKey = QStringLiteral("AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8=");
const QString kIv = QStringLiteral("8ODQwLCgkIBwYFBAMCAQAA==");

// A failed check here returns from this helper only; the calling test is marked as failed but runs
// on.
void writeBytes(const QString& path, const QByteArray& data)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(data), qint64(data.size()));
}

// A file that cannot be opened reads the same as an empty one, so callers that need real content
// check for that themselves.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestZvJsonReader : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString path(const QString& name) const { return m_dir.filePath(name); }

private slots:
    void readObjectAndArray_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("create");
        QTest::addColumn<int>("objectSize");
        QTest::addColumn<int>("arraySize");
        QTest::newRow("missing") << QByteArray() << false << 0 << 0;
        QTest::newRow("empty file") << QByteArray() << true << 0 << 0;
        // Cut off after the colon, so the text does not parse and both readers must give an empty
        // result.
        QTest::newRow("not json") << QByteArray("{\"a\": ") << true << 0 << 0;
        QTest::newRow("object") << QByteArray("{\"a\": 1, \"b\": [2]}") << true << 2 << 0;
        QTest::newRow("array") << QByteArray("[1, 2, 3]") << true << 0 << 3;
        // Valid as a JSON value, but neither an object nor an array.
        QTest::newRow("scalar") << QByteArray("42") << true << 0 << 0;
    }
    void readObjectAndArray()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, create);
        QFETCH(int, objectSize);
        QFETCH(int, arraySize);
        // The row's tag is part of the name, so no other row's file can turn up in the "missing"
        // case.
        const QString file = path(QStringLiteral("read_%1.json").arg(QTest::currentDataTag()));
        if (create)
            writeBytes(file, content);
        QCOMPARE(ZvJsonReader::ParseJsonFileToObject(file).size(), objectSize);
        QCOMPARE(ZvJsonReader::ParseJsonFileToArray(file).size(), arraySize);
    }

    void readResource()
    {
        const QJsonObject object = ZvJsonReader::ParseJsonFileToObject(QStringLiteral(":/test/sample.json"));
        QCOMPARE(object.value(QStringLiteral("name")).toString(), QStringLiteral("sample"));
        QVERIFY(ZvJsonReader::ParseJsonFileToObject(QStringLiteral(":/test/absent.json")).isEmpty());
        QCOMPARE(ZvJsonReader::ParseJsonFile(QStringLiteral(":/test/sample.json"), QStringLiteral("count")).toInt(),
                 3);
    }

    void parseValue()
    {
        const QString file = path(QStringLiteral("value.json"));
        writeBytes(file, "{\"k\": \"v\"}");
        QCOMPARE(ZvJsonReader::ParseJsonFile(file, QStringLiteral("k")).toString(), QStringLiteral("v"));
        // A key absent from a filled object gives undefined, while an empty object or a missing
        // file gives null. QJsonValue keeps the two apart, so isNull() would be false here.
        QVERIFY(ZvJsonReader::ParseJsonFile(file, QStringLiteral("other")).isUndefined());
        writeBytes(file, "{}");
        QVERIFY(ZvJsonReader::ParseJsonFile(file, QStringLiteral("k")).isNull());
        QVERIFY(ZvJsonReader::ParseJsonFile(path(QStringLiteral("absent.json")), QStringLiteral("k")).isNull());
    }

    void saveRoundTrip()
    {
        const QString file = path(QStringLiteral("save.json"));
        const QJsonObject object{{"text", QString::fromUtf8("中文")}, {"n", 5}};
        ZvJsonReader::SaveJsonFile(file, object);
        QCOMPARE(readBytes(file), QJsonDocument(object).toJson(QJsonDocument::Indented));
        QCOMPARE(ZvJsonReader::ParseJsonFileToObject(file), object);

        // No folder is made for the file.
        const QString nested = path(QStringLiteral("no/such/folder/save.json"));
        ZvJsonReader::SaveJsonFile(nested, object);
        // Looks at the topmost folder of the path, which would exist if even part of the chain had
        // been made.
        QVERIFY(!QFileInfo::exists(path(QStringLiteral("no"))));
    }

    void encryptedRoundTrip()
    {
        const QString file = path(QStringLiteral("update.cfg"));
        const QJsonObject object{{"version", "2.0.1"}, {"items", QJsonArray{1, 2, 3}}};
        ZvJsonReader::CryptSaveJsonFile(file, object, kKey, kIv);
        const QByteArray content = readBytes(file);
        QVERIFY(!content.isEmpty());
        // The file holds Base64 text rather than raw cipher bytes.
        QVERIFY(QRegularExpression(QStringLiteral("^[A-Za-z0-9+/]+=*$")).match(QString::fromLatin1(content)).hasMatch());
        QCOMPARE(ZvJsonReader::DecryptParseJsonFile(file, kKey, kIv), object);
        // The plaintext is the indented JSON text.
        QCOMPARE(ZvUtils::ZvSystem::AesCbcDecryptFromBase64(QString::fromLatin1(content), kKey, kIv),
                 QJsonDocument(object).toJson(QJsonDocument::Indented));

        // Has the full 32 bytes, unlike the 16-byte key in the failure rows, so the empty result
        // comes from the key's content and not its length.
        const QString otherKey = QString::fromLatin1(QByteArray(32, 'q').toBase64());
        QVERIFY(ZvJsonReader::DecryptParseJsonFile(file, otherKey, kIv).isEmpty());
        QVERIFY(ZvJsonReader::DecryptParseJsonFile(path(QStringLiteral("absent.cfg")), kKey, kIv).isEmpty());
    }

    void encryptedEmptyObjectIsOneBlock()
    {
        const QString file = path(QStringLiteral("empty.cfg"));
        ZvJsonReader::CryptSaveJsonFile(file, QJsonObject(), kKey, kIv);
        // The indented text of an empty object is 4 bytes, a brace and a newline twice. Padding
        // makes that one 16-byte AES block, and Base64 turns 16 bytes into 24 characters, leaving
        // no room for a header or line end.
        QCOMPARE(readBytes(file).size(), 24);
        QVERIFY(ZvJsonReader::DecryptParseJsonFile(file, kKey, kIv).isEmpty());
    }

    void encryptionFailureKeepsFile_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("iv");
        // CBC needs an IV of one block, 16 bytes; this one has 8.
        QTest::newRow("short iv") << kKey << QString::fromLatin1(QByteArray(8, 'i').toBase64());
        QTest::newRow("short key") << QString::fromLatin1(QByteArray(16, 'k').toBase64()) << kIv;
        QTest::newRow("no key") << QString() << kIv;
    }
    void encryptionFailureKeepsFile()
    {
        const QString file = path(QStringLiteral("keep.cfg"));
        // Every row uses the same path, so the good content is written afresh before each failing
        // save.
        ZvJsonReader::CryptSaveJsonFile(file, QJsonObject{{"a", 1}}, kKey, kIv);
        const QByteArray before = readBytes(file);
        QFETCH(QString, key);
        QFETCH(QString, iv);
        ZvJsonReader::CryptSaveJsonFile(file, QJsonObject{{"b", 2}}, key, iv);
        QCOMPARE(readBytes(file), before);
    }

    // A write that fails part-way (disk full) leaves the previous content whole.
    void wholeFileWritesAreAtomic_data()
    {
        // The number picks the branch of the switch in the test and also ends the file name.
        QTest::addColumn<int>("writer");
        QTest::newRow("WriteFileData") << 0;
        QTest::newRow("SaveJsonFile") << 1;
        QTest::newRow("CryptSaveJsonFile") << 2;
    }
    void wholeFileWritesAreAtomic()
    {
        QFETCH(int, writer);
        const QString file = path(QStringLiteral("atomic_%1").arg(writer));
        const QJsonObject small{{"a", 1}};
        // Fifty values of at least 28 characters come to over 1400 bytes, well past the 512-byte
        // limit, while the small object stays far below it.
        QJsonObject big;
        for (int i = 0; i < 50; ++i)
            big.insert(QStringLiteral("key%1").arg(i), QStringLiteral("a fairly long value number %1").arg(i));
        auto write = [&](const QJsonObject& object) {
            switch (writer) {
            case 0: ZvUtils::ZvFilePath::WriteFileData(file, QString::fromUtf8(QJsonDocument(object).toJson())); break;
            case 1: ZvJsonReader::SaveJsonFile(file, object); break;
            default: ZvJsonReader::CryptSaveJsonFile(file, object, kKey, kIv); break;
            }
        };
        write(small);
        const QByteArray before = readBytes(file);
        QVERIFY(!before.isEmpty());
        {
            // Holds only until the end of this block, so the later full write runs without it.
            ZvTest::FileSizeLimit limit(512);
            write(big);
        }
        QCOMPARE(readBytes(file), before);
        // Matches the target and anything whose name extends it, so a leftover partial file beside
        // it would raise the count above one.
        QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("atomic_%1*").arg(writer)}, QDir::Files | QDir::Hidden).size(), 1);
        // Without the limit the same write goes through.
        write(big);
        // Also shows that the content really exceeds the limit, so the earlier write could not
        // have fitted.
        QVERIFY(readBytes(file).size() > 512);
    }
};

ZV_TEST_MAIN(TestZvJsonReader)
#include "tst_zvjsonreader.moc"
