#pragma once

class QDialog;
class QString;
class QObject;
class QWidget;

// What the preferences ask of the file-association table and its dialog.
namespace SettingAssoc {

// True when the table marks at least one type for the player.
bool IsDefaultPlayer(QObject* parent);

// Claims every supported video and audio type for the player (on), or none (off), at once.
// Empty on success, else the failure toast naming the reason.
QString SetDefaultPlayer(QObject* parent, bool on);

// Shows a short message over a window, as the player's toasts do.
void ShowToast(QWidget* over, const QString& text);

// A new, not yet shown association dialog with the given parent.
QDialog* CreateAssocDialog(QWidget* parent);

} // namespace SettingAssoc
