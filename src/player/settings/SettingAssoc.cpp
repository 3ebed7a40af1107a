#include "SettingAssoc.h"

#include "ZvAV.h"

#include <QDialog>
#include <QStringList>

#if __has_include("AssocManager.h")
#include "AssocBox.h"
#include "AssocManager.h"
#define ZV_HAVE_ASSOC 1
#endif

namespace SettingAssoc {

bool IsDefaultPlayer(QObject* parent)
{
#ifdef ZV_HAVE_ASSOC
    auto* manager = new AssocManager(parent);
    const bool any = !manager->GetAssocExts().isEmpty();
    delete manager;
    return any;
#else
    Q_UNUSED(parent);
    return false;
#endif
}

void SetDefaultPlayer(QObject* parent, bool on)
{
    QStringList names;
    if (on)
        names = ZvAV::GetAllVideoSuffix(false) + ZvAV::GetAllAudioSuffix(false);
#ifdef ZV_HAVE_ASSOC
    auto* manager = new AssocManager(parent);
    manager->SetFileAssoc(true, false);
    manager->SetFileUserChoice(names, true);
    delete manager;
#else
    Q_UNUSED(parent);
#endif
}

QDialog* CreateAssocDialog(QWidget* parent)
{
#ifdef ZV_HAVE_ASSOC
    return new AssocBox(parent);
#else
    Q_UNUSED(parent);
    return nullptr;
#endif
}

} // namespace SettingAssoc
