/*
 * Answers the preferences' questions with short-lived AssocManager objects: each call builds one,
 * which loads the table afresh, and deletes it before returning, so no copy of the table outlives
 * a call.
 */
#include "SettingAssoc.h"

#include "AssocBox.h"
#include "AssocManager.h"
#include "ZvAV.h"
#include "ZvTipWidget.h"

#include <QString>
#include <QStringList>
#include <QWidget>

namespace SettingAssoc {

bool IsDefaultPlayer(QObject* parent)
{
    auto* manager = new AssocManager(parent);
    const bool any = !manager->GetAssocExts().isEmpty();
    delete manager;
    return any;
}

QString SetDefaultPlayer(QObject* parent, bool on)
{
    QStringList names;
    if (on)
        names = ZvAV::GetAllVideoSuffix(false) + ZvAV::GetAllAudioSuffix(false);
    auto* manager = new AssocManager(parent);
    manager->SetFileAssoc(true, false);
    const bool ok = manager->SetFileUserChoice(names, true);
    // The reason has to be fetched before the manager that holds it is deleted. An empty string
    // means success, which ShowToast in turn shows as nothing.
    const QString failure = ok ? QString() : AssocManager::FailureText(manager->LastResult());
    delete manager;
    return failure;
}

void ShowToast(QWidget* over, const QString& text)
{
    if (!over || text.isEmpty())
        return;
    QWidget* window = over->window();
    ZvWidgets::ZvToastWidget::ShowToastText(window, QPoint(16, 60), text, kResultToastMs);
}

QDialog* CreateAssocDialog(QWidget* parent)
{
    return new AssocBox(parent);
}

} // namespace SettingAssoc
