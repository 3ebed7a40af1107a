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

// How long the outcome of making the player the default one stays shown: a failure names its
// reason in a sentence, whichever command asked for it (main menu, first-start question,
// preferences, association dialog).
constexpr int kResultToastMs = 12000;

// Shows the outcome of making the player the default one over the window of over, for
// kResultToastMs; nothing for an empty text.
void ShowToast(QWidget* over, const QString& text);

// A new, not yet shown association dialog with the given parent.
QDialog* CreateAssocDialog(QWidget* parent);

} // namespace SettingAssoc
