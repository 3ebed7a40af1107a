#include "SettingAssoc.h"

#include "AssocBox.h"
#include "AssocManager.h"
#include "ZvAV.h"

#include <QStringList>

namespace SettingAssoc {

bool IsDefaultPlayer(QObject* parent)
{
    auto* manager = new AssocManager(parent);
    const bool any = !manager->GetAssocExts().isEmpty();
    delete manager;
    return any;
}

void SetDefaultPlayer(QObject* parent, bool on)
{
    QStringList names;
    if (on)
        names = ZvAV::GetAllVideoSuffix(false) + ZvAV::GetAllAudioSuffix(false);
    auto* manager = new AssocManager(parent);
    manager->SetFileAssoc(true, false);
    manager->SetFileUserChoice(names, true);
    delete manager;
}

QDialog* CreateAssocDialog(QWidget* parent)
{
    return new AssocBox(parent);
}

} // namespace SettingAssoc
