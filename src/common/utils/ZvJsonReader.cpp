#include "ZvJsonReader.h"

#include "ZvSystem.h"

#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>

namespace ZvUtils {
namespace {

bool readDocument(const QString& path, QJsonDocument* document)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QJsonParseError error;
    *document = QJsonDocument::fromJson(file.readAll(), &error);
    return error.error == QJsonParseError::NoError;
}

bool writeWhole(const QString& path, const QByteArray& data)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(data) != data.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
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
    writeWhole(path, QJsonDocument(object).toJson(QJsonDocument::Indented));
}

QJsonObject ZvJsonReader::DecryptParseJsonFile(const QString& path, const QString& key, const QString& iv)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QJsonObject();
    QByteArray data = file.readAll();
    const int nul = data.indexOf('\0');
    if (nul >= 0)
        data.truncate(nul);
    const QByteArray plain = ZvSystem::AesCbcDecryptFromBase64(QString::fromUtf8(data), key, iv);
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
    const QByteArray cipher =
        ZvSystem::AesCbcCryptFromBase64(QString::fromLatin1(json.toBase64()), key, iv);
    if (cipher.isEmpty())
        return;
    writeWhole(path, cipher);
}

} // namespace ZvUtils
