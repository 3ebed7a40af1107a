#pragma once

#include <QString>
#include <QStringList>

// Typed access to the records the player surface reads and writes (record.ini, see
// SettingManager): the play volume, the incognito switch and the last folder opened.
namespace PlayerRecords {

// Every key of record.ini the program reads or writes: a name, or a family of names derived
// from something else (a path, an id) when it ends in '*' (the part before the '*' begins
// every name of the family). A key the program asks for is known too. When record.ini is
// read, the lines of every other key are dropped from it (SettingManager): they are neither
// read nor written back. A new record is added here.
const QStringList& KnownKeys();
bool IsKnownKey(const QString& key);

// The play volume in percent: 100 plays at full level, up to 200 amplifies.
constexpr int kMinVolume = 0;
constexpr int kMaxVolume = 200;
// The volume when none is stored, or the stored one is outside kMinVolume..kMaxVolume.
constexpr int kDefaultVolume = 50;

// A volume brought into kMinVolume..kMaxVolume.
int ClampVolume(int percent);

// The stored play volume (record play_volume), kDefaultVolume when absent or out of range.
int PlayVolume();
// Stores the volume, clamped.
void SetPlayVolume(int percent);

// Incognito (record av_private): while it is on, nothing opened enters the playlist.
bool Incognito();

// The folder the open dialogs start in (record last_folder); empty when none was recorded.
QString LastFolder();
void SetLastFolder(const QString& folder);

} // namespace PlayerRecords
