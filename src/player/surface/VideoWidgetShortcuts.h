#pragma once

#include <QStringList>

class ShortcutHandler;
class VideoWidget;

// The player surface's keyboard shortcut handler: made on first use as a child of the
// surface, its keys tied to the surface's commands, together with the surface's fixed
// properties key (Ctrl+I). The main window asks for it right after it builds the surface.
ShortcutHandler* SurfaceShortcutHandler(VideoWidget* video);

// The commands of the shortcut table that the surface does not offer (yet): their keys are
// registered but do nothing. Each entry is the handler's signal, "->" and the command.
QStringList UnservedSurfaceCommands(VideoWidget* video);
