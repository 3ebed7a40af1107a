/*
 * Loads and saves JSON files, plain or encrypted, and reports failure through empty results
 * instead of errors. The plain readers share one load-and-parse step and then check or unwrap the
 * top-level type. Both savers produce indented JSON and hand the finished bytes to
 * AtomicWriteFile, the encrypted one only after encryption has yielded something.
 */
#include "ZvJsonReader.h"

#include "ZvAtomicFile.h"
#include "ZvFilePath.h"
#include "ZvStoreFile.h"
#include "ZvSystem.h"

#include <QFile>
#include <QJsonDocument>

namespace ZvUtils {
namespace {

// The document may be used only when this returns true; an empty file counts as a parse error.
bool readDocument(const QString& path, QJsonDocument* document)
{
    QByteArray data;
    if (!ZvStoreFile::ReadAll(path, &data)) // only a regular file, never waiting on a FIFO
        return false;
    QJsonParseError error;
    *document = QJsonDocument::fromJson(data, &error);
    return error.error == QJsonParseError::NoError;
}

} // namespace

QJsonObject ZvJsonReader::ParseJsonFileToObject(const QString& path)
{
    QJsonDocument document;
    if (!readDocument(path, &document) || !document.isObject())
        return QJsonObject();
    return document.object();
}

QJsonArray ZvJsonReader::ParseJsonFileToArray(const QString& path)
{
    QJsonDocument document;
    if (!readDocument(path, &document) || !document.isArray())
        return QJsonArray();
    return document.array();
}

// Two kinds of "nothing" come back. An unreadable file, a top-level array or an empty object gives
// a null value, while a key missing from a non-empty object gives an undefined one: with {"a": 1},
// asking for "b" is undefined.
QJsonValue ZvJsonReader::ParseJsonFile(const QString& path, const QString& key)
{
    QJsonDocument document;
    if (!readDocument(path, &document))
        return QJsonValue();
    const QJsonObject object = document.object();
    if (object.isEmpty())
        return QJsonValue();
    return object.value(key);
}

void ZvJsonReader::SaveJsonFile(const QString& path, const QJsonObject& object)
{
    AtomicWriteFile(path, QJsonDocument(object).toJson(QJsonDocument::Indented));
}

QJsonObject ZvJsonReader::DecryptParseJsonFile(const QString& path, const QString& key, const QString& iv)
{
    // An unreadable file reads as empty text, which decrypts to nothing and parses to nothing.
    const QByteArray plain = ZvSystem::AesCbcDecryptFromBase64(ZvFilePath::ReadFileData(path), key, iv);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(plain, &error);
    if (error.error != QJsonParseError::NoError)
        return QJsonObject();
    return document.object();
}

void ZvJsonReader::CryptSaveJsonFile(const QString& path, const QJsonObject& object, const QString& key,
                                     const QString& iv)
{
    const QByteArray json = QJsonDocument(object).toJson(QJsonDocument::Indented);
    // Base64 is plain ASCII, so the Latin-1 conversion is lossless, which it would not be for
    // UTF-8 JSON with other characters.
    const QByteArray cipher =
        ZvSystem::AesCbcCryptFromBase64(QString::fromLatin1(json.toBase64()), key, iv);
    // The JSON text is never empty, so an empty cipher means failure, and the old file is kept.
    if (cipher.isEmpty())
        return;
    AtomicWriteFile(path, cipher);
}

} // namespace ZvUtils
