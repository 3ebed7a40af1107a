/*
 * Holds the preferences as five key/value maps in memory, beside a set of records that lives only
 * on disk. The first getInstance() lays the user's setting.ini over the default file and fills the
 * maps; getters and SetGroupOption then work on the maps alone, and UpdateSettingOption writes
 * them all back. Record values instead prepare and open record.ini at each read or write. The
 * default file also decides which keys are loaded and what kind of value each may take.
 */
#include "SettingManager.h"

#include "PlayerRecords.h"
#include "SettingFiles.h"

#include "ZvApplication.h"
#include "ZvFilePath.h"
#include "ZvStoreFile.h"
#include "ZvSystem.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QKeySequence>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

namespace {

// These names are at once sections of setting.ini, keys of the merged map and arguments of
// GroupMap, so they must match the default file letter for letter. General stands apart: its keys
// sit at the top level, and Qt's beginGroup("General") would address another section.
const QString kGeneral = QStringLiteral("General");
const QString kPlay = QStringLiteral("Play");
const QString kCapture = QStringLiteral("Capture");
const QString kShortcut = QStringLiteral("ShortcutMac");
const QString kAdvanced = QStringLiteral("Advanced");

// Snapshot formats, indexed by Capture image_format.
const char* const kFormats[] = {"png", "jpg", "jpeg", "bmp", "webp", "tif", "tiff"};

QString SettingFolder()
{
    return ZvUtils::ZvFilePath::GetCacheDirPath() + QStringLiteral("/setting");
}

QString SettingPath()
{
    return SettingFolder() + QStringLiteral("/setting.ini");
}

// Composed once; the per-user folder does not move while the program runs.
const QString& RecordPath()
{
    static const QString path = SettingFolder() + QStringLiteral("/record.ini");
    return path;
}

QString DefaultCaptureFolder()
{
    const QString product = qApp ? qApp->property("product_name").toString() : QString();
    return SettingFiles::DefaultCaptureFolder(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                                              product);
}

// What record.ini holds after a first start: the two snapshot folders.
QVariantMap RecordDefaults()
{
    const QString folder = DefaultCaptureFolder();
    return {{QStringLiteral("General"),
             QVariantMap{{QStringLiteral("capture_path"), folder}, {QStringLiteral("capture_default"), folder}}}};
}

// The record keys asked for in this process, beside the ones PlayerRecords knows.
QSet<QString>& AskedRecordKeys()
{
    static QSet<QString> keys;
    return keys;
}

// Whether a settings file can be opened through Qt's settings class, which would wait for good
// on a FIFO: anything but a regular file is set aside first; false when it could not be.
bool IsUsableStore(const QString& path)
{
    return ZvUtils::ZvStoreFile::Check(path) != ZvUtils::ZvStoreFile::State::Blocked;
}

// Before record.ini is opened: anything but a regular file and a malformed file are set
// aside, and the lines of keys the program does not know are dropped (a file grown with junk
// is then neither read whole at every start nor written back at every record write). False
// when the file can be neither read nor written.
bool PrepareRecordFile(const QString& path, const QString& key)
{
    ZvUtils::ZvFilePath::MakeDirPath(QFileInfo(path).absolutePath());
    if (!IsUsableStore(path))
        return false;
    // The key joins the set before KeepKnownKeys runs, because that call deletes the lines the
    // test below refuses; otherwise a read could drop the very key it asks for. The set ends with
    // the process, so a key that has to outlive a restart must be known to PlayerRecords.
    AskedRecordKeys().insert(key);
    SettingFiles::KeepKnownKeys(path, [](const QString& name) {
        return PlayerRecords::IsKnownKey(name) || AskedRecordKeys().contains(name);
    });
    SettingFiles::KeepMalformedAside(path, RecordDefaults);
    return true;
}

// Only the exact lower-case words mark a yes/no default. A default of 1 or 0 counts as a whole
// number, so the user's value may then be 5 but not true.
bool IsBoolDefault(const QString& text)
{
    return text == QLatin1String("true") || text == QLatin1String("false");
}

bool IsBoolText(const QString& text)
{
    return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
        || text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || text == QLatin1String("1")
        || text == QLatin1String("0");
}

// The user's value when it is of the default's kind (a yes/no, a whole number or a text);
// anything else (a number where a yes/no belongs, a list, a byte array, an invalid marker)
// keeps the default.
QVariant UserValueOrDefault(const QVariant& user, const QVariant& fallback)
{
    // Qt's INI reader returns a plain value as a string but an unquoted a,b as a string list, so a
    // text with a bare comma keeps the default.
    if (user.type() != QVariant::String)
        return fallback;
    const QString text = user.toString();
    const QString defaultText = fallback.toString();
    if (IsBoolDefault(defaultText))
        return IsBoolText(text) ? user : fallback;
    bool defaultIsInt = false;
    defaultText.toInt(&defaultIsInt);
    // The kind is checked, not the range: with a default of 3, 999 passes and abc gives 3. An
    // empty default or 0.5 is no whole number, so any user text is then taken.
    if (defaultIsInt) {
        bool ok = false;
        user.toInt(&ok);
        return ok ? user : fallback;
    }
    return user;
}

} // namespace

// The first call loads everything, so ZvApplication::s_instance must be set by then. Without it
// the defaults are empty, the merge keeps none of the user's keys, and a later UpdateSettingOption
// reduces the file to what was set since.
SettingManager* SettingManager::getInstance(QObject* parent)
{
    Q_UNUSED(parent)
    static SettingManager instance;
    return &instance;
}

SettingManager::SettingManager() : QObject(nullptr)
{
    InitSetting();
}

SettingManager::~SettingManager() = default;

void SettingManager::InitSetting()
{
    InitNormalSetting();
    InitRecordSetting();
    // Has to follow InitNormalSetting, which fills the map read here; a missing auto_run converts
    // to false.
    ZvUtils::ZvSystem::SetAutoStart(GetGeneralValue(QStringLiteral("auto_run")).toBool());
}

void SettingManager::InitNormalSetting()
{
    const QString path = SettingPath();
    SettingFiles::KeepMalformedAside(path, &SettingManager::GetDefaultNormalSetting);
    const QVariantMap merged = SyncSettingIni(path);
    m_general = merged.value(kGeneral).toMap();
    m_play = merged.value(kPlay).toMap();
    m_capture = merged.value(kCapture).toMap();
    m_shortcut = merged.value(kShortcut).toMap();
    m_advanced = merged.value(kAdvanced).toMap();
}

void SettingManager::InitRecordSetting()
{
    const QString folder = DefaultCaptureFolder();
    ZvUtils::ZvFilePath::MakeDirPath(folder);
    // A missing key reads as an invalid value, whose text is empty, so it is filled in like an
    // empty one; a folder already chosen stays.
    for (const QString& key : {QStringLiteral("capture_path"), QStringLiteral("capture_default")}) {
        if (GetRecordValue(key).toString().isEmpty())
            SetRecordValue(key, folder);
    }
}

// Starts from the defaults and replaces single values, so the result has exactly the defaults'
// groups and keys. If the default is auto_run=false and the file holds auto_run=1 and extra=5, the
// result has auto_run=1 and no extra.
QVariantMap SettingManager::SyncSettingIni(const QString& path)
{
    QVariantMap merged = GetDefaultNormalSetting();
    if (ZvUtils::ZvStoreFile::Check(path) != ZvUtils::ZvStoreFile::State::Regular)
        return merged;

    QSettings user(path, QSettings::IniFormat);
    for (auto it = merged.begin(); it != merged.end(); ++it) {
        const bool general = it.key() == kGeneral;
        QVariantMap values = it.value().toMap();
        if (!general)
            user.beginGroup(it.key());
        // At the top level allKeys() would also list the keys of the sections, as Play/name, so
        // General takes childKeys().
        const QStringList keys = general ? user.childKeys() : user.allKeys();
        for (const QString& key : keys) {
            auto value = values.find(key);
            if (value != values.end())
                *value = UserValueOrDefault(user.value(key), *value);
        }
        if (!general)
            user.endGroup();
        // The loop changed a copy of the group; without this the user's values would be lost.
        it.value() = values;
    }
    return merged;
}

QVariantMap SettingManager::GetDefaultNormalSetting()
{
    if (!ZvApplication::s_instance)
        return {};
    const QString path = ZvApplication::s_instance->GetConfDomainPath() + QStringLiteral("/setting/setting.ini");
    if (!QFileInfo::exists(path))
        return {};

    QSettings defaults(path, QSettings::IniFormat);
    QVariantMap result;
    QVariantMap general;
    for (const QString& key : defaults.childKeys())
        general.insert(key, defaults.value(key));
    if (!general.isEmpty())
        result.insert(kGeneral, general);
    for (const QString& group : defaults.childGroups()) {
        // General was collected from the top level above; a group reporting the same name must not
        // replace it.
        if (group == kGeneral)
            continue;
        defaults.beginGroup(group);
        QVariantMap values;
        for (const QString& key : defaults.allKeys())
            values.insert(key, defaults.value(key));
        defaults.endGroup();
        result.insert(group, values);
    }
    return result;
}

void SettingManager::UpdateSettingOption()
{
    ZvUtils::ZvFilePath::MakeDirPath(SettingFolder());
    const QString path = SettingPath();
    if (!IsUsableStore(path))
        return; // told once by the check
    SettingFiles::KeepMalformedAside(path, &SettingManager::GetDefaultNormalSetting);
    {
        QSettings settings(path, QSettings::IniFormat);
        // Removes keys that are in none of the five maps, so the saved file holds just what memory
        // holds, including the loss of a key that SetGroupOption left out.
        settings.clear();
        SettingFiles::WriteGroup(settings, kGeneral, m_general);
        SettingFiles::WriteGroup(settings, kPlay, m_play);
        SettingFiles::WriteGroup(settings, kCapture, m_capture);
        SettingFiles::WriteGroup(settings, kShortcut, m_shortcut);
        SettingFiles::WriteGroup(settings, kAdvanced, m_advanced);
        SettingFiles::SyncOrLog(settings);
    }
    // Uses the map in memory, so it takes effect even when SyncOrLog reports a failed write.
    ZvUtils::ZvSystem::SetAutoStart(GetGeneralValue(QStringLiteral("auto_run")).toBool());
}

QVariantMap* SettingManager::GroupMap(const QString& group)
{
    return const_cast<QVariantMap*>(static_cast<const SettingManager*>(this)->GroupMap(group));
}

// Returns a pointer to the member itself, so a write through the non-const overload changes the
// live settings. Names are compared with case; an unknown one gives null, which callers must test
// for.
const QVariantMap* SettingManager::GroupMap(const QString& group) const
{
    if (group == kGeneral)
        return &m_general;
    if (group == kPlay)
        return &m_play;
    if (group == kCapture)
        return &m_capture;
    if (group == kShortcut)
        return &m_shortcut;
    if (group == kAdvanced)
        return &m_advanced;
    return nullptr;
}

QVariant SettingManager::GetGeneralValue(const QString& key) const
{
    return m_general.value(key);
}

QVariant SettingManager::GetPlayValue(const QString& key) const
{
    return m_play.value(key);
}

QVariant SettingManager::GetAdvancedValue(const QString& key) const
{
    return m_advanced.value(key);
}

QString SettingManager::GetShortcutValue(const QString& key) const
{
    QString text = m_shortcut.value(key).toString();
    if (text.isEmpty())
        return QString();
    // Qt parses Return and Enter as two different keys. Replacing the word before parsing turns a
    // stored Ctrl+Return into Ctrl+Enter; GetShortcutOption still hands out the stored text.
    text.replace(QLatin1String("Return"), QLatin1String("Enter"));
    return QKeySequence::fromString(text, QKeySequence::NativeText).toString(QKeySequence::NativeText);
}

QVariantMap SettingManager::GetShortcutOption() const
{
    return m_shortcut;
}

QVariantMap SettingManager::GetCaptureOption() const
{
    return m_capture;
}

QVariantMap SettingManager::GetGroupOption(const QString& group) const
{
    const QVariantMap* values = GroupMap(group);
    return values ? *values : QVariantMap();
}

// Replaces the whole group without checking kinds: a key absent from values is gone from memory,
// and comes back from the defaults only at the next load. An unknown group is ignored, and nothing
// reaches the disk before UpdateSettingOption.
void SettingManager::SetGroupOption(const QString& group, const QVariantMap& values)
{
    if (QVariantMap* target = GroupMap(group))
        *target = values;
}

// Although a read, this may rewrite or set aside record.ini while preparing it. An invalid result
// stands both for a missing key and for a file that cannot be used.
QVariant SettingManager::GetRecordValue(const QString& key)
{
    const QString& path = RecordPath();
    if (!PrepareRecordFile(path, key))
        return QVariant();
    QSettings records(path, QSettings::IniFormat);
    return records.contains(key) ? records.value(key) : QVariant();
}

void SettingManager::SetRecordValue(const QString& key, const QVariant& value)
{
    const QString& path = RecordPath();
    if (!PrepareRecordFile(path, key))
        return;
    QSettings records(path, QSettings::IniFormat);
    records.setValue(key, value);
    SettingFiles::SyncOrLog(records);
}

QString SettingManager::GetCaptureOutputPath()
{
    const QString dir = GetRecordValue(QStringLiteral("capture_path")).toString();
    ZvUtils::ZvFilePath::MakeDirPath(dir);
    return dir;
}

void SettingManager::SetCaptureOutputPath(const QString& dir)
{
    ZvUtils::ZvFilePath::MakeDirPath(dir);
    SetRecordValue(QStringLiteral("capture_path"), dir);
}

// The index is a position in kFormats, so reordering that table changes the meaning of saved
// image_format values. Index 2 gives jpeg; -1 or 7 falls back to png.
QString SettingManager::GetCaptureFormatSuffix(int index)
{
    const int count = int(sizeof(kFormats) / sizeof(kFormats[0]));
    return QLatin1String(index >= 0 && index < count ? kFormats[index] : kFormats[0]);
}

// Each value is a separate bit, so entries can be combined in one number without clashing: 1 and 4
// make 5.
QVariantMap SettingManager::GetDefaultSysMenuOption()
{
    return {{QStringLiteral("menu_playwith"), 1}, {QStringLiteral("menu_playlist"), 2},
            {QStringLiteral("menu_edit"), 4},     {QStringLiteral("menu_decode"), 8},
            {QStringLiteral("menu_compress"), 16}, {QStringLiteral("menu_gif"), 32}};
}

// Returns the fixed map whatever was passed to SetSysMenuOption.
QVariantMap SettingManager::GetSysMenuOption() const
{
    return GetDefaultSysMenuOption();
}

void SettingManager::SetSysMenuOption(const QVariantMap& options)
{
    // The desktop offers no place for these entries; nothing is kept.
    Q_UNUSED(options)
}

void SettingManager::InstallSysMenu() {}

void SettingManager::UninstallSysMenu() {}
