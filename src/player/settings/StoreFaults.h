#pragma once

class QString;

// Tells the user that changes are being lost: a settings file or the playlist that cannot be
// written (a read-only folder, a full disk) is otherwise noticed only at the next start.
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

} // namespace StoreFaults
