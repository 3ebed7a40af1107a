/*
 * Shows Qt's file dialog under fixed object names and returns the picked paths. The three public
 * pickers differ only in file mode and pass through Run(), which builds the dialog, has Prepare()
 * name it, runs it modally and deletes it. A cancelled dialog gives an empty list, which the
 * single-path calls turn into an empty string.
 */
#include "ZvFileDialog.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>

namespace ZvWidgets {

namespace {

QStringList Run(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
                QFileDialog::FileMode mode)
{
    // Made on the heap because a parent deletes its children: a dialog on the stack would be
    // destroyed twice if the parent went during exec().
    QPointer<QFileDialog> dialog = new QFileDialog(parent, caption, dir, filter);
    dialog->setFileMode(mode);
    if (mode == QFileDialog::Directory)
        dialog->setOption(QFileDialog::ShowDirsOnly, true);
    ZvFileDialog::Prepare(dialog);
    QStringList picked;
    // The parent may go while the dialog runs its own loop.
    if (dialog->exec() == QDialog::Accepted && dialog)
        picked = dialog->selectedFiles();
    delete dialog.data();
    return picked;
}

} // namespace

QString ZvFileDialog::StartFolder(const QString& remembered)
{
    // The remembered folder is returned as it is, without a check that it still exists.
    if (!remembered.isEmpty())
        return remembered;
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (!desktop.isEmpty() && QFileInfo(desktop).isDir())
        return desktop;
    return QDir::homePath();
}

void ZvFileDialog::Prepare(QFileDialog* dialog)
{
    if (!dialog)
        return;
    dialog->setObjectName(QStringLiteral("file_dialog"));
    // The popup is a separate window, so it needs a name of its own to be matched by a style
    // sheet.
    for (QCompleter* completer : dialog->findChildren<QCompleter*>()) {
        if (completer->popup())
            completer->popup()->setObjectName(QStringLiteral("file_dialog_completer"));
    }
}

QString ZvFileDialog::getOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                                      const QString& filter)
{
    // value(0) yields an empty string for an empty list, where at(0) would be out of range.
    return Run(parent, caption, dir, filter, QFileDialog::ExistingFile).value(0);
}

QStringList ZvFileDialog::getOpenFileNames(QWidget* parent, const QString& caption, const QString& dir,
                                           const QString& filter)
{
    return Run(parent, caption, dir, filter, QFileDialog::ExistingFiles);
}

QString ZvFileDialog::getExistingDirectory(QWidget* parent, const QString& caption, const QString& dir)
{
    return Run(parent, caption, dir, QString(), QFileDialog::Directory).value(0);
}

} // namespace ZvWidgets
