#pragma once

#include <QStringList>

class QKeyEvent;
class QWidget;
class ShortcutHandler;
class VideoWidget;

// The player surface's keyboard shortcut handler: made on first use as a child of the
// surface, its keys tied to the surface's commands, together with the surface's fixed
// properties key (Ctrl+I). The main window asks for it right after it builds the surface.
ShortcutHandler* SurfaceShortcutHandler(VideoWidget* video);

// The commands of the shortcut table that the surface does not offer (yet): their keys are
// registered but do nothing. Each entry is the handler's signal, "->" and the command.
QStringList UnservedSurfaceCommands(VideoWidget* video);

// Runs the surface's window key that the key press stands for, for a pop-up of the surface that
// has the keyboard while it is open; false when no key of the surface matches. Keys that change
// the window or open another one (full screen, pin, open file, ...) close the pop-up first; the
// playback keys leave it open.
bool RunSurfaceKey(VideoWidget* video, QWidget* popup, const QKeyEvent& event);
