#pragma once

#include "ShortcutOption.h"
#include "ZvDialog.h"
#include "ZvMessageBox.h"

#include <QList>
#include <QPointer>
#include <QVariantMap>

class QDialog;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace ZvWidgets {
class ZvFlatVTab;
} // namespace ZvWidgets

class GeneralOption;
class PlayOption;
class CaptureOption;
class AdvancedOption;
class SysMenuOption;

// The preferences dialog: five pages behind a vertical tab list. It is filled from the
// settings store when it opens and saves every page whenever it closes; there is no OK or
// Apply button. When the save changed the playback engine, the subtitle engine or hardware
// decoding it asks whether to restart; exec() returns Accepted only for "Restart Now".
class SettingBox : public ZvWidgets::ZvDialog
{
    Q_OBJECT
public:
    SettingBox(QWidget* parent, const RegisterGlobalShortcutFunc& registerFunc);
    ~SettingBox() override;

    void SetLanguage(const QString& current, const QList<QVariantMap>& languages);
    QString GetSelectedLanguage();
    void SetCurrentIndex(int index);
    int CurrentIndex() const;

    GeneralOption* generalPage() const { return m_generalOption; }
    PlayOption* playPage() const { return m_playOption; }
    CaptureOption* capturePage() const { return m_captureOption; }
    ShortcutOption* shortcutPage() const { return m_shortcutOption; }
    AdvancedOption* advancedPage() const { return m_advancedOption; }
    ZvWidgets::ZvFlatVTab* tabList() const { return m_tabList; }
    // The restart question while it is open.
    ZvWidgets::ZvMessageBox* restartBox() const { return m_restartBox; }
    // The association dialog while it is open.
    QDialog* assocDialog() const { return m_assocDialog; }

public slots:
    void SlotClickedReset();
    void SlotClickedAssoc();
    void SlotClickedApply();
    void SlotTabSelectChanged(int nIndex);
    void reject() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void InitView(QWidget* content);
    void InitSettingItems();
    void UpdateText();

    RegisterGlobalShortcutFunc m_register;
    QLabel* m_leftTitle = nullptr;
    ZvWidgets::ZvFlatVTab* m_tabList = nullptr;
    QStackedWidget* m_stack = nullptr;
    QPushButton* m_resetButton = nullptr;
    GeneralOption* m_generalOption = nullptr;
    PlayOption* m_playOption = nullptr;
    CaptureOption* m_captureOption = nullptr;
    ShortcutOption* m_shortcutOption = nullptr;
    AdvancedOption* m_advancedOption = nullptr;
    SysMenuOption* m_sysMenuOption = nullptr;
    QPointer<ZvWidgets::ZvMessageBox> m_restartBox;
    QPointer<QDialog> m_assocDialog;
};
