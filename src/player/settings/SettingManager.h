#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// The player's preferences and run-time records.
//
// Preferences live in <CacheDir>/setting/setting.ini in five groups (General, Play, Capture,
// ShortcutMac, Advanced). Every key has a default in the edition's compiled-in setting.ini;
// the user's file is merged over those defaults once, when the instance is built, and served
// from memory afterwards. The file is written only by UpdateSettingOption, when the
// preferences dialog saves.
//
// Records (volume, play order, window geometry, folders, ...) live in
// <CacheDir>/setting/record.ini; every call opens the file, so a value written is read back at
// once from anywhere. Only the keys the program knows (PlayerRecords::KnownKeys, and the keys
// asked for) are kept: when the file changed, the lines of any other key are dropped from it
// before it is read, so they are neither read nor written back.
//
// Values read from a file are texts ("true", "5", "Space"); values the preferences dialog put
// back are typed until the next start. Readers convert with toBool, toInt or toString.
class SettingManager : public QObject
{
    Q_OBJECT
public:
    // The process-wide instance, built on the first call and kept until the process ends. It
    // never takes a parent: a parent would delete it while the static still owns it.
    static SettingManager* getInstance(QObject* parent = nullptr);

    ~SettingManager() override;

    // Single preference values; an invalid QVariant when the group has no such key.
    QVariant GetGeneralValue(const QString& key) const;
    QVariant GetPlayValue(const QString& key) const;
    QVariant GetAdvancedValue(const QString& key) const;

    // A shortcut as the user sees it: native text, with Return shown as Enter. Empty when the
    // key is unknown.
    QString GetShortcutValue(const QString& key) const;

    QVariantMap GetShortcutOption() const;
    QVariantMap GetCaptureOption() const;

    // Whole groups for the preferences dialog, by group name ("General", "Play", "Capture",
    // "ShortcutMac", "Advanced"). Reading an unknown group gives an empty map; replacing one
    // does nothing.
    QVariantMap GetGroupOption(const QString& group) const;
    void SetGroupOption(const QString& group, const QVariantMap& values);

    // The edition's defaults: group name -> QVariant holding that group's map.
    static QVariantMap GetDefaultNormalSetting();

    // Writes the five groups to the user's setting.ini.
    void UpdateSettingOption();

    static QVariant GetRecordValue(const QString& key);
    static void SetRecordValue(const QString& key, const QVariant& value);

    // The snapshot folder (record capture_path); the folder is created on every call.
    QString GetCaptureOutputPath();
    void SetCaptureOutputPath(const QString& dir);

    // Suffix of a snapshot format index; "png" for any index outside the table.
    static QString GetCaptureFormatSuffix(int index);

    // The desktop's context-menu entries: nothing is stored or installed on this platform.
    static QVariantMap GetDefaultSysMenuOption();
    QVariantMap GetSysMenuOption() const;
    void SetSysMenuOption(const QVariantMap& options);
    static void InstallSysMenu();
    static void UninstallSysMenu();

protected:
    // Loads both files. Only getInstance builds the store in the program.
    SettingManager();

private:
    void InitSetting();
    void InitNormalSetting();
    void InitRecordSetting();
    static QVariantMap SyncSettingIni(const QString& path);

    QVariantMap* GroupMap(const QString& group);
    const QVariantMap* GroupMap(const QString& group) const;

    QVariantMap m_general;
    QVariantMap m_play;
    QVariantMap m_shortcut;
    QVariantMap m_capture;
    QVariantMap m_advanced;
};
