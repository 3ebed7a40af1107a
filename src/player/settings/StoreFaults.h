#pragma once

class QString;

// Tells the user that changes are being lost: a settings file or the playlist that cannot be
// written (a read-only folder, a full disk) is otherwise noticed only at the next start; and
// that what was kept was damaged and set aside.
namespace StoreFaults {

enum class Store
{
    Settings,
    Playlist,
};

// From any thread. The first report of a store in this process shows a toast on the player's
// window (as soon as one is shown) and logs one line; later reports of that store change
// nothing.
void ReportUnsaved(Store store);

// The toast's text for a store, in the current language.
QString UnsavedText(Store store);

// From any thread. A damaged file of the store was set aside (kept beside it under another
// name) and the store started afresh from what could be read: the first report of a store in
// this process tells the user with a toast, as ReportUnsaved does, and logs one line.
void ReportSetAside(Store store);
QString SetAsideText(Store store);

} // namespace StoreFaults
