#pragma once

#include "zvcore_global.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QString>

// The update configuration service: answers a check from the cached configuration
// (<CacheDir>/update/update.cfg) while it is valid, else with one GET of the configuration
// from the update endpoint. Every check ends in exactly one SignalCheckUpgradeResult.
class ZVCORE_EXPORT ZvUpgradeRequest : public QObject
{
    Q_OBJECT
public:
    enum UpgradeType {
        kUpgrade_None = 0,
        kUpgrade_Normal = 1,
        kUpgrade_Popup = 2,
        kUpgrade_Silent = 3,
        kUpgrade_Force = 4,
    };
    Q_ENUM(UpgradeType)

    static ZvUpgradeRequest* getInstance(QObject* parent = nullptr);

    // True when an installation of version `current` should be offered `version`.
    static bool checkVersion(const QString& current, const QString& version, const QString& minVer,
                             const QString& maxVer);
    // True when the channel contains a match of the pattern (or either is empty).
    static bool checkChannel(const QString& channel, const QString& pattern);

    // A JSON number as whole seconds: 0 unless it is an integral number that a JSON number
    // holds exactly (|n| <= 2^53).
    static qint64 SecondsValue(const QJsonValue& value);
    // The configuration's "type" as an int (0 when it is not an integral number).
    static int TypeValue(const QJsonValue& value);
    // The address of the configuration for this product and architecture; empty when no
    // update endpoint is configured.
    static QString ConfigUrl();
    static QString CacheFilePath();
    static QString DauFilePath();

    // 0 and an empty object for empty bytes; -1 for bytes that are not a non-empty JSON object.
    static int parseUpgradeObjData(const QByteArray& data, QJsonObject& object);

signals:
    void SignalCheckUpgradeResult(int nResultCode, QJsonObject objData);

public slots:
    void SlotCheckUpgrade();

private:
    explicit ZvUpgradeRequest(QObject* parent = nullptr);
    void OnDownloaded(const QByteArray& data, int status, const QString& key, const QString& iv,
                      const QString& cachePath);
};
