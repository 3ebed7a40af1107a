#pragma once

#include "zvutils_global.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace ZvUtils {

// JSON files, plain or AES-256-CBC encrypted. A path may name a file or a Qt resource.
class ZVUTILS_EXPORT ZvJsonReader
{
public:
    ZvJsonReader() = delete;

    static QJsonObject ParseJsonFileToObject(const QString& path);
    static QJsonArray ParseJsonFileToArray(const QString& path);
    static QJsonValue ParseJsonFile(const QString& path, const QString& key);
    // Replaces the file in one step with the object's indented text; nothing is written
    // when the file cannot be written.
    static void SaveJsonFile(const QString& path, const QJsonObject& object);

    // Encrypted form: Base64 text of the AES-256-CBC ciphertext (PKCS#7) of the indented JSON;
    // key and iv are Base64 text of 32 and 16 bytes.
    static QJsonObject DecryptParseJsonFile(const QString& path, const QString& key, const QString& iv);
    // Leaves the file untouched when encryption fails (bad key or iv) or it cannot be written.
    static void CryptSaveJsonFile(const QString& path, const QJsonObject& object, const QString& key,
                                  const QString& iv);
};

} // namespace ZvUtils
