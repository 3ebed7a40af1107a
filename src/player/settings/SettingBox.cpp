/*
 * Builds the preferences dialog as a column of tabs beside a stack of option pages and moves
 * settings between those pages and SettingManager. The pages are filled once on construction and
 * written back together when the dialog is dismissed, so closing it saves. If that save changed an
 * advanced setting, a question about restarting comes first and its answer decides how the dialog
 * finishes. Tabs and pages are linked only by their index.
 */
#include "SettingBox.h"

#include "SettingAssoc.h"
#include "SettingManager.h"
#include "SettingOptions.h"
#include "ZvDialogBar.h"
#include "ZvFlatTab.h"
#include "ZvMessageBox.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

QString Tr(const char* text)
{
    return QApplication::translate("MainTranslate", text);
}

// The order must match the order in which InitSettingItems adds pages to the stack, since a tab's
// index selects the page.
const char* const kTabTitles[] = {"General", "Playback", "Snapshot", "Shortcuts", "Advanced"};

// Snapshot of the advanced settings whose change calls for a restart. A new setting of that kind
// needs a field here, a term in the comparison and a value in ReadAdvanced, in the same order as
// the fields.
struct AdvancedState
{
    int dll = 0;
    int subtitle = 0;
    bool hardware = false;
    bool operator==(const AdvancedState& o) const
    {
        return dll == o.dll && subtitle == o.subtitle && hardware == o.hardware;
    }
};

AdvancedState ReadAdvanced()
{
    SettingManager* store = SettingManager::getInstance();
    return {store->GetAdvancedValue(QStringLiteral("dll_index")).toInt(),
            store->GetAdvancedValue(QStringLiteral("subtitle_index")).toInt(),
            store->GetAdvancedValue(QStringLiteral("hardware_decode")).toBool()};
}

} // namespace

SettingBox::SettingBox(QWidget* parent, const RegisterGlobalShortcutFunc& registerFunc)
    : ZvWidgets::ZvDialog(true, parent)
    , m_register(registerFunc)
{
    setObjectName(QStringLiteral("SettingBox"));
    InitView(GetContentWidget());
    // Needs the tab list and the stack that InitView creates. The tab signal is connected only
    // afterwards, so adding the tabs cannot switch pages through the slot.
    InitSettingItems();
    UpdateText();
    connect(m_resetButton, SIGNAL(clicked()), this, SLOT(SlotClickedReset()));
    connect(m_tabList, SIGNAL(SignalSelectChanged(int)), this, SLOT(SlotTabSelectChanged(int)));
    // The panels were created after the bar was placed, so it is raised again to stay on top.
    if (ZvWidgets::ZvDialogBar* bar = GetTitleBar())
        bar->raise();
}

SettingBox::~SettingBox() = default;

void SettingBox::InitView(QWidget* content)
{
    ZvWidgets::ZvDialogBar* bar = GetTitleBar();

    auto* layout = new QHBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Fixes the content to the layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto* left = new QFrame(content);
    left->setObjectName(QStringLiteral("panel_left"));
    left->setFixedWidth(188);
    auto* leftLayout = new QVBoxLayout(left);
    // The top margin of 32 equals the height of the title bar, which would otherwise cover the
    // heading.
    leftLayout->setContentsMargins(0, 32, 0, 24);
    leftLayout->setSpacing(0);
    m_leftTitle = new QLabel(left);
    m_leftTitle->setObjectName(QStringLiteral("label_title_left"));
    m_tabList = new ZvWidgets::ZvFlatVTab(left);
    m_tabList->setFixedHeight(360);
    m_resetButton = new QPushButton(left);
    m_resetButton->setObjectName(QStringLiteral("button_text_link"));
    m_resetButton->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    leftLayout->addWidget(m_leftTitle);
    leftLayout->addWidget(m_tabList);
    leftLayout->addStretch();
    leftLayout->addWidget(m_resetButton);

    m_stack = new QStackedWidget(content);
    m_stack->setFixedWidth(500);

    layout->addWidget(left);
    layout->addWidget(m_stack);

    // The title bar lies over the top of both columns, outside the layout.
    if (bar) {
        // Reparented first, because the position that follows is relative to the parent.
        bar->setParent(this);
        bar->move(1, 1);
        // The width spans both columns: 188 for the tabs plus 500 for the pages gives 688.
        bar->setFixedSize(688, 32);
        bar->SetTitle(QString(), false);
        bar->raise();
    }
}

void SettingBox::InitSettingItems()
{
    for (const char* title : kTabTitles)
        m_tabList->AddTab(Tr(title));

    m_generalOption = new GeneralOption(this);
    connect(m_generalOption, SIGNAL(SignalClickedAssoc()), this, SLOT(SlotClickedAssoc()));
    m_stack->addWidget(m_generalOption);
    m_playOption = new PlayOption(this);
    m_stack->addWidget(m_playOption);
    m_captureOption = new CaptureOption(this);
    m_stack->addWidget(m_captureOption);
    m_shortcutOption = new ShortcutOption(this);
    // The page gets the registration function before its options are set further down, so it is
    // already available when the shortcuts arrive.
    m_shortcutOption->SetRegisterGlobalShortcut(m_register);
    m_stack->addWidget(m_shortcutOption);
    m_advancedOption = new AdvancedOption(this);
    m_stack->addWidget(m_advancedOption);

    SettingManager* store = SettingManager::getInstance();
    if (m_generalOption)
        m_generalOption->SetOption(store->GetGroupOption(QStringLiteral("General")));
    if (m_playOption)
        m_playOption->SetOption(store->GetGroupOption(QStringLiteral("Play")));
    if (m_captureOption) {
        // The output path travels through its own getter and setter, apart from the Capture group;
        // loading, resetting and applying each have to handle both.
        m_captureOption->SetOutputPath(store->GetCaptureOutputPath());
        m_captureOption->SetOption(store->GetGroupOption(QStringLiteral("Capture")));
    }
    if (m_shortcutOption)
        m_shortcutOption->SetOption(store->GetGroupOption(QStringLiteral("ShortcutMac")));
    if (m_advancedOption)
        m_advancedOption->SetOption(store->GetGroupOption(QStringLiteral("Advanced")));
    if (m_sysMenuOption)
        m_sysMenuOption->SetOption(store->GetSysMenuOption());
}

void SettingBox::UpdateText()
{
    m_leftTitle->setText(Tr("Preferences"));
    m_resetButton->setText(Tr("Reset to Default"));
}

void SettingBox::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        UpdateText();
    // The base class still has to see every event, including the language change handled above.
    ZvWidgets::ZvDialog::changeEvent(event);
}

void SettingBox::SetLanguage(const QString& current, const QList<QVariantMap>& languages)
{
    if (!m_generalOption)
        return;
    m_generalOption->SetLanguageList(languages);
    m_generalOption->SetSelectedLanguage(current);
}

QString SettingBox::GetSelectedLanguage()
{
    return m_generalOption ? m_generalOption->GetSelectedLanguage() : QString();
}

// Selects the tab and the page explicitly, so the page changes whether or not the tab list emits
// its signal. A negative index is ignored, and one past the last page leaves the stack where it
// is.
void SettingBox::SetCurrentIndex(int index)
{
    if (index < 0)
        return;
    m_tabList->SelectTab(index);
    if (index < m_stack->count())
        m_stack->setCurrentIndex(index);
}

int SettingBox::CurrentIndex() const
{
    return m_stack->currentIndex();
}

void SettingBox::SlotTabSelectChanged(int nIndex)
{
    if (nIndex >= 0 && nIndex < m_stack->count())
        m_stack->setCurrentIndex(nIndex);
}

void SettingBox::SlotClickedAssoc()
{
    // One association dialog at a time; another click brings it forward.
    if (m_assocDialog) {
        m_assocDialog->raise();
        m_assocDialog->activateWindow();
        return;
    }
    QDialog* dialog = SettingAssoc::CreateAssocDialog(this);
    if (!dialog)
        return;
    m_assocDialog = dialog;
    // The dialog deletes itself once it finishes, whichever way it was closed. deleteLater waits
    // for the event loop, as the dialog is still emitting its own signal at that moment.
    connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    // open() returns at once, so nothing after this call may assume the user has made a choice.
    dialog->open();
}

// Puts the defaults into the pages only. Nothing is stored here; the values reach SettingManager
// when SlotClickedApply runs, for instance as the dialog closes.
void SettingBox::SlotClickedReset()
{
    // The default capture folder comes from a record, not from the map of default settings that
    // supplies the groups.
    const QString captureDefault = SettingManager::GetRecordValue(QStringLiteral("capture_default")).toString();
    const QVariantMap defaults = SettingManager::GetDefaultNormalSetting();
    auto group = [&defaults](const char* name) { return defaults.value(QLatin1String(name)).toMap(); };
    if (m_generalOption)
        m_generalOption->SetOption(group("General"));
    if (m_playOption)
        m_playOption->SetOption(group("Play"));
    if (m_captureOption) {
        m_captureOption->SetOutputPath(captureDefault);
        m_captureOption->SetOption(group("Capture"));
    }
    if (m_shortcutOption)
        m_shortcutOption->SetOption(group("ShortcutMac"));
    if (m_advancedOption)
        m_advancedOption->SetOption(group("Advanced"));
}

void SettingBox::SlotClickedApply()
{
    SettingManager* store = SettingManager::getInstance();
    if (m_generalOption)
        store->SetGroupOption(QStringLiteral("General"), m_generalOption->GetOption());
    if (m_playOption)
        store->SetGroupOption(QStringLiteral("Play"), m_playOption->GetOption());
    if (m_captureOption) {
        store->SetCaptureOutputPath(m_captureOption->GetOutputPath());
        store->SetGroupOption(QStringLiteral("Capture"), m_captureOption->GetOption());
    }
    if (m_shortcutOption)
        store->SetGroupOption(QStringLiteral("ShortcutMac"), m_shortcutOption->GetOption());
    if (m_advancedOption)
        store->SetGroupOption(QStringLiteral("Advanced"), m_advancedOption->GetOption());
    // Comes last, after every group has been handed over, so that the update covers the complete
    // set of new values.
    store->UpdateSettingOption();
}

// Dismissing the dialog saves the pages; there is no path here that discards the edits.
void SettingBox::reject()
{
    // The restart question is already open: the pages are saved, its answer closes us.
    if (m_restartBox)
        return;

    // Has to be read before the pages are applied, since applying overwrites the stored values. If
    // dll_index goes from 0 to 1 the snapshots differ and the question appears; if only a playback
    // option changed they are equal and the dialog closes at once.
    const AdvancedState before = ReadAdvanced();
    SlotClickedApply();
    const AdvancedState after = ReadAdvanced();
    if (before == after) {
        // Calls the QDialog version directly; calling this override again would save a second
        // time.
        QDialog::reject();
        return;
    }

    auto* box = new ZvWidgets::ZvMessageBox(
        true, this, QString(),
        Tr("The advanced settings will only take effect after you restart the program. Do you want to restart now?"),
        QString(), QString(), Tr("Restart Later"), Tr("Restart Now"), ZvWidgets::ZvMessageBox::Icon_Ask);
    if (box->GetTitleBar())
        box->GetTitleBar()->hide();
    m_restartBox = box;
    // Having this dialog as the context object drops the connection if the dialog is destroyed
    // first, so the captured pointer is not used afterwards.
    connect(box, &QDialog::finished, this, [this, box](int result) {
        box->deleteLater();
        m_restartBox = nullptr;
        // The right button is "Restart Now" and finishes the dialog as accepted; any other way out
        // of the question finishes it as rejected. The result code is thus how the owner can tell
        // a wanted restart from a plain close.
        if (result == ZvWidgets::ZvMessageBox::Right_Button)
            QDialog::accept();
        else
            QDialog::reject();
    });
    box->open();
}
