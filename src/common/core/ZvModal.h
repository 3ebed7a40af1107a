#pragma once

#include <QPointer>

// Runs a dialog made on the heap modally and deletes it afterwards. A parent destroyed while
// exec() runs deletes the dialog itself; the guard sees that and nothing is deleted twice.
template <class Dialog>
int ZvExecOwned(Dialog* dialog)
{
    QPointer<Dialog> guard(dialog);
    const int code = dialog->exec();
    if (guard)
        delete guard.data();
    return code;
}
