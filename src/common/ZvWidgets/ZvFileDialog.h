#pragma once

#include "zvwidgets_global.h"

#include <QString>
#include <QStringList>

class QFileDialog;
class QWidget;

namespace ZvWidgets {

// Qt's file dialog as the program shows it: named "file_dialog" and its path completer
// "file_dialog_completer", so the theme sheets can style them (the completer is a window of
// its own, outside the dialog). Each call returns what the user picked, empty when cancelled.
class ZVWIDGETS_EXPORT ZvFileDialog
{
public:
    static QString getOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                                   const QString& filter);
    static QStringList getOpenFileNames(QWidget* parent, const QString& caption, const QString& dir,
                                        const QString& filter);
    static QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& dir);

    // Where an open dialog starts: the folder remembered from the last pick, else the user's
    // desktop folder, else (no desktop folder on this system) the home folder.
    static QString StartFolder(const QString& remembered);

    // Names the dialog and its completer; the calls above do it themselves.
    static void Prepare(QFileDialog* dialog);
};

} // namespace ZvWidgets
