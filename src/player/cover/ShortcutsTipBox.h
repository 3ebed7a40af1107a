#pragma once

#include "ZvDialog.h"

#include <QStringList>

class QPlainTextEdit;

// Tells the user which system-wide hot keys could not be registered (another application
// holds them) and offers to change them: exec() gives Accepted for "Change Now" and Rejected
// for "Later" or closing.
class ShortcutsTipBox : public ZvWidgets::ZvDialog
{
    Q_OBJECT
public:
    explicit ShortcutsTipBox(QWidget* parent = nullptr);

    // One entry per line.
    void SetShortcuts(const QStringList& shortcuts);

private:
    QPlainTextEdit* m_shortcutsEdit = nullptr;
};
