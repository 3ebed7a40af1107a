/*
 * Shows file suffixes as check boxes, grouped by family, and hands the ticked ones to
 * AssocManager. InitView builds a header box and a QButtonGroup for each family from the ZvAV
 * lists, InitConnect ties both to slots, and InitAssocMgr ticks what GetAssocExts() returns. From
 * then on the check boxes hold the choice: the header and item slots keep the two levels in step,
 * and SlotClickedApply collects the names from the items. The family number indexes the headers,
 * groups and slot tables alike, so their order must agree.
 */
#include "AssocBox.h"

#include "ZvDialogBar.h"

#include "AssocManager.h"
#include "SettingAssoc.h"
#include "ZvAV.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The header text and suffix list of each family, in dialog order.
QString FamilyTitle(int family)
{
    // default stands for FamilyAudio, so a family added to the enum without a case here and in
    // FamilySuffixes would show up as a second audio group.
    switch (family) {
    case AssocBox::FamilyWindow: return QCoreApplication::translate("MainTranslate", "Window Media");
    case AssocBox::FamilyReal: return QCoreApplication::translate("MainTranslate", "Real Media");
    case AssocBox::FamilyFlash: return QCoreApplication::translate("MainTranslate", "Flash Media");
    case AssocBox::FamilyApple: return QCoreApplication::translate("MainTranslate", "Apple Media");
    case AssocBox::FamilyMpeg: return QCoreApplication::translate("MainTranslate", "MPEG1/2 Media");
    case AssocBox::FamilyMpeg4: return QCoreApplication::translate("MainTranslate", "MPEG4 Media");
    case AssocBox::Family3Gpp: return QCoreApplication::translate("MainTranslate", "3GPP Media");
    case AssocBox::FamilyDvd: return QCoreApplication::translate("MainTranslate", "CD/DVD Media");
    case AssocBox::FamilyOther: return QCoreApplication::translate("MainTranslate", "Other Video Formats");
    default: return QCoreApplication::translate("MainTranslate", "Audio Formats");
    }
}

QStringList FamilySuffixes(int family)
{
    // Suffixes are expected without a dot: InitView puts one in front for display and ItemName
    // cuts it off again.
    switch (family) {
    case AssocBox::FamilyWindow: return ZvAV::GetSupportWindowsVideo(false);
    case AssocBox::FamilyReal: return ZvAV::GetSupportRealVideo(false);
    case AssocBox::FamilyFlash: return ZvAV::GetSupportFlashVideo(false);
    case AssocBox::FamilyApple: return ZvAV::GetSupportAppleVideo(false);
    case AssocBox::FamilyMpeg: return ZvAV::GetSupportMpegVideo(false);
    case AssocBox::FamilyMpeg4: return ZvAV::GetSupportMpeg4Video(false);
    case AssocBox::Family3Gpp: return ZvAV::GetSupport3gppVideo(false);
    case AssocBox::FamilyDvd: return ZvAV::GetSupportDvdVideo(false);
    case AssocBox::FamilyOther: return ZvAV::GetSupportOtherVideo(false);
    default: return ZvAV::GetSupportAudio(false);
    }
}

// An item's name is its text without the leading dot.
QString ItemName(const QAbstractButton* button)
{
    return button->text().mid(1);
}

QPushButton* MakeButton(const QString& text, const char* objectName, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    button->setFocusPolicy(Qt::NoFocus);
    button->setMinimumSize(88, 24);
    return button;
}

} // namespace

AssocBox::AssocBox(QWidget* parent) : ZvWidgets::ZvDialog(true, parent)
{
    // The order matters: InitConnect needs the widgets InitView makes, and InitAssocMgr ticks
    // them. Ticking from code emits no clicked(), so having the slots connected by then sets
    // nothing off.
    InitView(GetContentWidget());
    InitConnect();
    InitAssocMgr();
}

AssocBox::~AssocBox() = default;

void AssocBox::InitView(QWidget* content)
{
    auto* outer = new QVBoxLayout(content);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    // Holds the content at its layout's size hint, so it cannot be resized by hand; the scroll
    // area's sizes below feed into that hint.
    outer->setSizeConstraint(QLayout::SetFixedSize);
    // A title bar of its own: the window manager draws none for the frameless dialog, and its
    // close button and dragging are the mouse's way to close and move it.
    ZvWidgets::ZvDialogBar* bar = GetTitleBar();
    bar->SetTitle(QCoreApplication::translate("MainTranslate", "File Association Settings"));
    outer->addWidget(bar);
    auto* main = new QVBoxLayout();
    main->setSpacing(8);
    main->setContentsMargins(16, 16, 16, 16);
    outer->addLayout(main);

    auto* top = new QHBoxLayout();
    top->setSpacing(8);
    top->setContentsMargins(0, 0, 0, 0);
    top->setAlignment(Qt::AlignLeft);
    m_btnAll = MakeButton(QCoreApplication::translate("MainTranslate", "Select All"), "button_cancel", content);
    m_btnNone = MakeButton(QCoreApplication::translate("MainTranslate", "Deselect All"), "button_cancel", content);
    m_btnVideo = MakeButton(QCoreApplication::translate("MainTranslate", "Media Formats"), "button_cancel", content);
    m_btnAudio = MakeButton(QCoreApplication::translate("MainTranslate", "Audio Formats"), "button_cancel", content);
    for (QPushButton* button : {m_btnAll, m_btnNone, m_btnVideo, m_btnAudio})
        top->addWidget(button);
    top->addStretch();
    main->addLayout(top);

    auto* scroll = new QScrollArea(content);
    scroll->setObjectName(QStringLiteral("scroll_area"));
    scroll->setFixedHeight(280);
    scroll->setMinimumWidth(540);
    // Lets the list follow the viewport's width; otherwise it would stay at its own size hint.
    scroll->setWidgetResizable(true);
    auto* scrollContent = new QWidget(scroll);
    scrollContent->setObjectName(QStringLiteral("scroll_content"));
    auto* list = new QVBoxLayout(scrollContent);
    list->setSpacing(8);
    list->setContentsMargins(16, 16, 16, 16);
    list->setAlignment(Qt::AlignTop);

    for (int family = 0; family < FamilyCount; ++family) {
        auto* header = new QCheckBox(FamilyTitle(family), scrollContent);
        header->setAttribute(Qt::WA_LayoutUsesWidgetRect);
        m_headers[family] = header;
        list->addWidget(header);

        auto* items = new QWidget(scrollContent);
        auto* grid = new QGridLayout(items);
        grid->setContentsMargins(16, 0, 16, 0);
        grid->setSpacing(8);
        // A QButtonGroup is exclusive by default, which would allow one tick per family.
        m_groups[family].setExclusive(false);
        const QStringList suffixes = FamilySuffixes(family);
        for (int i = 0; i < suffixes.size(); ++i) {
            auto* item = new QCheckBox(QStringLiteral(".") + suffixes.at(i), items);
            item->setAttribute(Qt::WA_LayoutUsesWidgetRect);
            // Four columns, filled row by row: item 5 lands in row 1, column 1, all counted from
            // 0.
            grid->addWidget(item, i / 4, i % 4);
            m_groups[family].addButton(item);
        }
        list->addWidget(items);
    }
    // Set once the list is filled: QScrollArea wants the widget's layout in place before it takes
    // the widget, which it then owns.
    scroll->setWidget(scrollContent);
    main->addWidget(scroll);

    auto* bottom = new QHBoxLayout();
    bottom->setSpacing(8);
    bottom->setContentsMargins(0, 0, 0, 0);
    m_btnReset = MakeButton(QCoreApplication::translate("MainTranslate", "Reset to Default"), "button_text_link", content);
    // "Cancel" and "Apply" are the application core's words, translated in its own group; the
    // context is not written as a literal, so that the player's translation files leave them out.
    const char* const coreContext = "CoreTranslate";
    m_btnCancel = MakeButton(QCoreApplication::translate(coreContext, "Cancel"), "button_cancel", content);
    m_btnApply = MakeButton(QCoreApplication::translate(coreContext, "Apply"), "button_ok", content);
    bottom->addWidget(m_btnReset);
    bottom->addStretch();
    bottom->addWidget(m_btnCancel);
    bottom->addWidget(m_btnApply);
    main->addLayout(bottom);
}

void AssocBox::InitConnect()
{
    // String-based connections allow the slot tables below, but they are resolved at run time: a
    // misspelt or renamed slot still compiles, and connect() merely logs a warning.
    connect(m_btnApply, SIGNAL(clicked()), this, SLOT(SlotClickedApply()));
    connect(m_btnCancel, SIGNAL(clicked()), this, SLOT(reject()));
    connect(m_btnReset, SIGNAL(clicked()), this, SLOT(SlotAllClicked()));
    connect(m_btnAll, SIGNAL(clicked()), this, SLOT(SlotAllClicked()));
    connect(m_btnNone, SIGNAL(clicked()), this, SLOT(SlotNoneClicked()));
    connect(m_btnVideo, SIGNAL(clicked()), this, SLOT(SlotVideoButtonClicked()));
    connect(m_btnAudio, SIGNAL(clicked()), this, SLOT(SlotAudioButtonClicked()));

    // Indexed by family, so the entries must follow the enum order, as in itemSlots; swapping two
    // would make a header tick another family's items.
    static const char* const headerSlots[FamilyCount] = {
        SLOT(SlotWindowClicked()), SLOT(SlotRealClicked()),  SLOT(SlotFlashClicked()), SLOT(SlotAppleClicked()),
        SLOT(SlotMpegClicked()),   SLOT(SlotMpeg4Clicked()), SLOT(Slot3GppClicked()),  SLOT(SlotDvdClicked()),
        SLOT(SlotOtherClicked()),  SLOT(SlotAudioClicked()),
    };
    static const char* const itemSlots[FamilyCount] = {
        SLOT(SlotWindowItemClicked(QAbstractButton*)), SLOT(SlotRealItemClicked(QAbstractButton*)),
        SLOT(SlotFlashItemClicked(QAbstractButton*)),  SLOT(SlotAppleItemClicked(QAbstractButton*)),
        SLOT(SlotMpegItemClicked(QAbstractButton*)),   SLOT(SlotMpeg4ItemClicked(QAbstractButton*)),
        SLOT(Slot3GppItemClicked(QAbstractButton*)),   SLOT(SlotDvdItemClicked(QAbstractButton*)),
        SLOT(SlotOtherItemClicked(QAbstractButton*)),  SLOT(SlotAudioItemClicked(QAbstractButton*)),
    };
    for (int family = 0; family < FamilyCount; ++family) {
        // clicked() and buttonClicked() come from clicks, not from setChecked(); otherwise a
        // header ticking its items would set off the item slot for each of them.
        connect(m_headers[family], SIGNAL(clicked()), this, headerSlots[family]);
        connect(&m_groups[family], SIGNAL(buttonClicked(QAbstractButton*)), this, itemSlots[family]);
    }
}

void AssocBox::InitAssocMgr()
{
    delete m_assocMgr;
    m_assocMgr = new AssocManager(this);
    const QStringList names = m_assocMgr->GetAssocExts();
    for (int family = 0; family < FamilyCount; ++family)
        UpdateCheckBoxState(m_headers[family], m_groups[family], names);
}

// Ticks the items found in names and derives the header from their count: with 3 of 8 items in
// names it is partly checked. Expects freshly built, unticked items, as it does not untick one.
void AssocBox::UpdateCheckBoxState(QCheckBox* header, QButtonGroup& group, const QStringList& names)
{
    const QList<QAbstractButton*> items = group.buttons();
    int checked = 0;
    for (QAbstractButton* item : items) {
        if (names.contains(ItemName(item), Qt::CaseSensitive)) {
            item->setChecked(true);
            ++checked;
        }
    }
    // Tested first so that a family with no suffixes comes out unchecked: with 0 of 0 the last
    // branch would mark it checked.
    if (checked == 0)
        header->setCheckState(Qt::Unchecked);
    else if (checked < items.size())
        header->setCheckState(Qt::PartiallyChecked);
    else
        header->setCheckState(Qt::Checked);
}

// Puts a whole family in one state. The header is set explicitly because a click may have left it
// partly checked, and setChecked() on the items does not run OnSubCheckBoxClicked.
void AssocBox::SetCheckBoxState(QCheckBox* header, QButtonGroup& group, bool on)
{
    for (QAbstractButton* item : group.buttons())
        item->setChecked(on);
    header->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    header->update();
}

// isChecked() is also true for partly checked, so a click on an empty or partly ticked family
// ticks everything, and a click on a full one clears it. With 3 of 8 ticked, one click gives 8 and
// the next gives 0.
void AssocBox::OnCheckBoxClicked(QCheckBox* header, QButtonGroup& group)
{
    // Qt has already moved the header on: from unchecked or partly checked it is now checked
    // or partly checked, from checked it is unchecked.
    SetCheckBoxState(header, group, header->isChecked());
}

// Runs after Qt has toggled the clicked item, so the count already reflects it: ticking the last
// of 8 gives 8 and a checked header, unticking one then gives 7 and a partly checked one.
void AssocBox::OnSubCheckBoxClicked(QCheckBox* header, QButtonGroup& group)
{
    const QList<QAbstractButton*> items = group.buttons();
    int checked = 0;
    for (QAbstractButton* item : items)
        checked += item->isChecked() ? 1 : 0;
    if (checked == 0)
        header->setCheckState(Qt::Unchecked);
    else if (checked < items.size())
        header->setCheckState(Qt::PartiallyChecked);
    else
        header->setCheckState(Qt::Checked);
}

// Appends to names instead of replacing it, which lets SlotClickedApply gather the families into
// one list; the headers are not consulted.
void AssocBox::GetCheckBoxOption(QButtonGroup& group, QStringList& names)
{
    for (QAbstractButton* item : group.buttons()) {
        if (item->isChecked())
            names << ItemName(item);
    }
}

void AssocBox::SlotClickedReset() {}

void AssocBox::SlotClickedApply()
{
    QStringList names;
    for (int family = 0; family < FamilyCount; ++family)
        GetCheckBoxOption(m_groups[family], names);
    m_assocMgr->SetFileAssoc(true, false);
    // The toast goes to the parent when there is one, because accept() closes this dialog after a
    // failure as well as after success.
    if (!m_assocMgr->SetFileUserChoice(names, true))
        SettingAssoc::ShowToast(parentWidget() ? parentWidget() : this,
                                AssocManager::FailureText(m_assocMgr->LastResult()));
    accept();
}

void AssocBox::SlotAllClicked()
{
    SlotVideoButtonClicked();
    SlotAudioButtonClicked();
}

void AssocBox::SlotNoneClicked()
{
    for (int family = 0; family < FamilyCount; ++family)
        SetCheckBoxState(m_headers[family], m_groups[family], false);
}

void AssocBox::SlotVideoButtonClicked()
{
    // Relies on FamilyAudio following the video families in the enum; a video family placed after
    // it would be left out.
    for (int family = 0; family < FamilyAudio; ++family)
        SetCheckBoxState(m_headers[family], m_groups[family], true);
}

void AssocBox::SlotAudioButtonClicked()
{
    SetCheckBoxState(m_headers[FamilyAudio], m_groups[FamilyAudio], true);
}

// Defines the header slot and the item slot of one family. The names are pasted together, so 3Gpp,
// no identifier by itself, still gives the valid Slot3GppClicked. The class must declare both
// slots under exactly these names, which the tables in InitConnect also spell out.
#define ZV_ASSOC_FAMILY_SLOTS(Name, family)                                          \
    void AssocBox::Slot##Name##Clicked()                                             \
    {                                                                                \
        OnCheckBoxClicked(m_headers[family], m_groups[family]);                      \
    }                                                                                \
    void AssocBox::Slot##Name##ItemClicked(QAbstractButton* button)                  \
    {                                                                                \
        Q_UNUSED(button)                                                             \
        OnSubCheckBoxClicked(m_headers[family], m_groups[family]);                   \
    }

ZV_ASSOC_FAMILY_SLOTS(Window, FamilyWindow)
ZV_ASSOC_FAMILY_SLOTS(Real, FamilyReal)
ZV_ASSOC_FAMILY_SLOTS(Flash, FamilyFlash)
ZV_ASSOC_FAMILY_SLOTS(Apple, FamilyApple)
ZV_ASSOC_FAMILY_SLOTS(Mpeg, FamilyMpeg)
ZV_ASSOC_FAMILY_SLOTS(Mpeg4, FamilyMpeg4)
ZV_ASSOC_FAMILY_SLOTS(3Gpp, Family3Gpp)
ZV_ASSOC_FAMILY_SLOTS(Dvd, FamilyDvd)
ZV_ASSOC_FAMILY_SLOTS(Other, FamilyOther)
ZV_ASSOC_FAMILY_SLOTS(Audio, FamilyAudio)

#undef ZV_ASSOC_FAMILY_SLOTS
