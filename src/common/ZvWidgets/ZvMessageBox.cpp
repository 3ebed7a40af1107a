/*
 * Builds a message box in the constructor, then fills it through the setters. A click passes a
 * MessageCode to done(), which makes it the result of exec(). The static functions share one path:
 * each allocates a box with its own icon or button texts and hands it to RunBox, which shows the
 * mask, runs the box, deletes it and returns the code. The widgets are created once and kept in
 * members, while the two Layout methods only arrange them, so a button keeps its code wherever it
 * is placed.
 */
#include "ZvMessageBox.h"

#include "ZvDialogBar.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace ZvWidgets {

ZvMessageBox::ZvMessageBox(QWidget* parent) : ZvDialog(true, parent)
{
    Build();
}

ZvMessageBox::ZvMessageBox(bool installAgent, QWidget* parent) : ZvDialog(installAgent, parent)
{
    Build();
}

// Build() has to come before the setters, because they write to labels and buttons that it
// creates. It also names the icon "box_ask", which SetMessageIcon() then replaces with the name
// for the given icon.
ZvMessageBox::ZvMessageBox(bool installAgent, QWidget* parent, const QString& title,
                           const QString& text, const QString& tip, int buttons, MessageIcon icon)
    : ZvDialog(installAgent, parent)
{
    Build();
    SetTitle(title);
    SetText(text);
    SetTip(tip);
    SetButton(buttons);
    SetMessageIcon(icon);
}

ZvMessageBox::ZvMessageBox(bool installAgent, QWidget* parent, const QString& title,
                           const QString& text, const QString& tip, const QString& leftText,
                           const QString& middleText, const QString& rightText, MessageIcon icon)
    : ZvDialog(installAgent, parent)
{
    Build();
    SetTitle(title);
    SetText(text);
    SetTip(tip);
    SetButtonText(leftText, middleText, rightText);
    SetMessageIcon(icon);
}

ZvMessageBox::~ZvMessageBox()
{
    // RunBox drops the mask itself after exec(), but it skips that when a parent has deleted the
    // box meanwhile. This call covers that case, and boxes run without RunBox.
    SlotHideMask();
}

void ZvMessageBox::Build()
{
    // InitConnect() dereferences the three buttons that InitView() creates, so the view must be
    // set up before the connections.
    InitVariable();
    InitView();
    InitConnect();
}

void ZvMessageBox::InitVariable()
{
    m_code = Rejected;
}

void ZvMessageBox::InitView()
{
    LayoutMacOS();
}

void ZvMessageBox::InitConnect()
{
    connect(m_leftButton, &QPushButton::clicked, this, [this] { OnButton(Left_Button); });
    connect(m_middleButton, &QPushButton::clicked, this, [this] { OnButton(Middle_Button); });
    connect(m_rightButton, &QPushButton::clicked, this, [this] { OnButton(Right_Button); });
}

// Ends exec() with the button's own code: a click on the middle button calls done(2), and exec()
// returns 2. Closing the box by reject() gives 0, which is Rejected, so callers can tell it from a
// click on any button.
void ZvMessageBox::OnButton(MessageCode code)
{
    m_code = code;
    done(code);
}

void ZvMessageBox::SetTitle(const QString& title)
{
    GetTitleBar()->SetTitle(title, false);
}

void ZvMessageBox::SetText(const QString& text)
{
    m_textLabel->setText(text);
}

void ZvMessageBox::SetTip(const QString& tip)
{
    m_tipLabel->setText(tip);
}

// Sets a minimum and not an exact width: the title bar sits in the main layout, so the whole box
// grows with it. Both Layout methods set this minimum again (332 or 480), so a custom width has to
// be set after arranging.
void ZvMessageBox::SetBoxWidth(int width)
{
    GetTitleBar()->setMinimumWidth(width);
}

// Hides all three buttons first, so a second call leaves nothing of the first. Two flags of the
// same side share one button and the later test wins: No | Cancel shows "Cancel", Yes | Ok shows
// "OK". Yes | No gives "NO" on the left and "Yes" on the right. The middle button is not used
// here, and 0 leaves no button visible. The result of exec() is still a MessageCode, not one of
// these flags.
void ZvMessageBox::SetButton(int buttons)
{
    m_leftButton->hide();
    m_middleButton->hide();
    m_rightButton->hide();
    if (buttons & QMessageBox::No) {
        m_leftButton->setText(QCoreApplication::translate("WidgetsTranslate", "NO"));
        m_leftButton->show();
    }
    if (buttons & QMessageBox::Cancel) {
        m_leftButton->setText(QCoreApplication::translate("WidgetsTranslate", "Cancel"));
        m_leftButton->show();
    }
    if (buttons & QMessageBox::Yes) {
        m_rightButton->setText(QCoreApplication::translate("WidgetsTranslate", "Yes"));
        m_rightButton->show();
    }
    if (buttons & QMessageBox::Ok) {
        m_rightButton->setText(QCoreApplication::translate("WidgetsTranslate", "OK"));
        m_rightButton->show();
    }
}

// An empty text hides its button, and a hidden button takes no room in the layout. So ("No", "",
// "Yes") shows two buttons, and a click on "Yes" still returns Right_Button (3).
void ZvMessageBox::SetButtonText(const QString& left, const QString& middle, const QString& right)
{
    const struct
    {
        QPushButton* button;
        const QString& text;
    } entries[] = {{m_leftButton, left}, {m_middleButton, middle}, {m_rightButton, right}};
    // The texts are shown as written: a button would take a single "&" as a mnemonic mark
    // ("Save & Export" would read "Save _Export"), doubled it shows as itself.
    for (const auto& e : entries) {
        e.button->setVisible(!e.text.isEmpty());
        if (!e.text.isEmpty())
            e.button->setText(QString(e.text).replace(QLatin1Char('&'), QLatin1String("&&")));
    }
}

// Changes only the label's object name, the handle by which a style sheet can select a picture; no
// pixmap is set here. Icon_Info and values outside the enum keep "box_info".
void ZvMessageBox::SetMessageIcon(MessageIcon icon)
{
    const char* name = "box_info";
    switch (icon) {
    case Icon_Warn:
        name = "box_warn";
        break;
    case Icon_Ask:
        name = "box_ask";
        break;
    case Icon_Failed:
        name = "box_failed";
        break;
    case Icon_OK:
        name = "box_ok";
        break;
    default:
        break;
    }
    m_iconLabel->setObjectName(QLatin1String(name));
}

void ZvMessageBox::LayoutMacOS()
{
    // The widgets are created on the first call only. Later calls reuse them, so their texts,
    // their visibility and the click connections made in InitConnect() survive a new arrangement.
    if (!m_iconLabel) {
        m_iconLabel = new QLabel(this);
        m_textLabel = new QLabel(this);
        m_tipLabel = new QLabel(this);
        m_leftButton = new QPushButton(this);
        m_middleButton = new QPushButton(this);
        m_rightButton = new QPushButton(this);
    }
    m_iconLabel->setObjectName(QStringLiteral("box_ask"));
    m_iconLabel->setFixedSize(36, 36);
    m_textLabel->setObjectName(QStringLiteral("box_text"));
    m_tipLabel->setObjectName(QStringLiteral("box_tip"));
    // Texts carry outside names (files, URLs): show them as they are, never as markup.
    m_textLabel->setTextFormat(Qt::PlainText);
    m_tipLabel->setTextFormat(Qt::PlainText);
    m_leftButton->setObjectName(QStringLiteral("button_cancel"));
    m_middleButton->setObjectName(QStringLiteral("button_cancel"));
    m_rightButton->setObjectName(QStringLiteral("button_ok"));
    for (QPushButton* b : {m_leftButton, m_middleButton, m_rightButton}) {
        b->setMinimumWidth(88);
        b->setFixedHeight(28);
        b->setAttribute(Qt::WA_LayoutUsesWidgetRect, true);
    }

    // Arranging again replaces the previous arrangement; the widgets stay.
    delete GetContentWidget()->layout();
    // A widget holds one layout at a time and Qt refuses a second one, so the old layout must be
    // gone before this one is created.
    auto* mainLayout = new QVBoxLayout(GetContentWidget());
    mainLayout->setAlignment(Qt::AlignVCenter);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(0);

    ZvDialogBar* bar = GetTitleBar();
    bar->setFixedHeight(32);
    bar->setMinimumWidth(332);
    mainLayout->addWidget(bar);
    mainLayout->addSpacing(20);
    mainLayout->addWidget(m_iconLabel, 0, Qt::AlignHCenter);
    mainLayout->addSpacing(20);

    auto* textLayout = new QVBoxLayout();
    textLayout->setSpacing(12);
    textLayout->setContentsMargins(20, 0, 20, 0);
    m_textLabel->setAlignment(Qt::AlignCenter);
    m_textLabel->setMinimumWidth(280);
    m_textLabel->setWordWrap(true);
    m_tipLabel->setAlignment(Qt::AlignCenter);
    m_tipLabel->setWordWrap(true);
    textLayout->addWidget(m_textLabel);
    textLayout->addWidget(m_tipLabel);
    mainLayout->addLayout(textLayout);

    auto* buttonLayout = new QVBoxLayout();
    buttonLayout->setSpacing(12);
    buttonLayout->setContentsMargins(20, 20, 20, 20);
    // The buttons are stacked with the right one on top and the left one at the bottom.
    // LayoutWindows() puts the same buttons in a row, from left to right.
    buttonLayout->addWidget(m_rightButton);
    buttonLayout->addWidget(m_middleButton);
    buttonLayout->addWidget(m_leftButton);
    mainLayout->addLayout(buttonLayout);

    // Ties the content widget's size to the layout's size hint, so it follows longer texts and
    // hidden buttons and can't be resized by hand.
    mainLayout->setSizeConstraint(QLayout::SetFixedSize);
}

// Rearranges the widgets that LayoutMacOS() created: the icon beside the text, the tip under the
// text in the same column, and the buttons in a row at the right. Alignments and minimum widths
// are set again because the other arrangement leaves its own values on the same labels.
void ZvMessageBox::LayoutWindows()
{
    if (!m_iconLabel)
        return;
    // The widgets move into the new arrangement; the old layout goes first.
    delete GetContentWidget()->layout();

    auto* mainLayout = new QVBoxLayout(GetContentWidget());
    mainLayout->setAlignment(Qt::AlignVCenter);
    mainLayout->setContentsMargins(1, 1, 1, 1);

    ZvDialogBar* bar = GetTitleBar();
    bar->setFixedHeight(32);
    bar->setMinimumWidth(480);
    mainLayout->addWidget(bar);

    auto* grid = new QGridLayout();
    grid->setSpacing(12);
    grid->setContentsMargins(24, 12, 24, 0);
    grid->addWidget(m_iconLabel, 0, 0);
    m_textLabel->setMinimumWidth(240);
    m_textLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_textLabel->setWordWrap(true);
    grid->addWidget(m_textLabel, 0, 1, Qt::AlignVCenter);
    m_tipLabel->setAlignment(Qt::AlignLeft);
    m_tipLabel->setWordWrap(true);
    grid->addWidget(m_tipLabel, 1, 1);
    mainLayout->addLayout(grid);

    auto* buttonLayout = new QHBoxLayout();
    buttonLayout->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    buttonLayout->setSpacing(16);
    buttonLayout->setContentsMargins(24, 20, 24, 20);
    buttonLayout->addWidget(m_leftButton);
    buttonLayout->addWidget(m_middleButton);
    buttonLayout->addWidget(m_rightButton);
    mainLayout->addLayout(buttonLayout);

    mainLayout->setSizeConstraint(QLayout::SetFixedSize);
}

// Takes ownership of the box, which must come from new and must not be used by the caller
// afterwards. A null maskTarget means no mask. The code is copied before the box is deleted, so
// the return value doesn't depend on the box still existing.
int ZvMessageBox::RunBox(ZvMessageBox* box, QWidget* maskTarget)
{
    // The box lives on the heap behind a guard: when its parent is destroyed while exec()
    // runs, the parent deletes the box and nothing here deletes it again.
    QPointer<ZvMessageBox> guard(box);
    if (maskTarget)
        box->ShowMask(maskTarget, false);
    const int code = box->exec();
    if (guard) {
        guard->SlotHideMask();
        delete guard.data();
    }
    return code;
}

int ZvMessageBox::ShowStandard(QWidget* parent, QWidget* maskTarget, const QString& title,
                               const QString& text, const QString& tip, int buttons,
                               MessageIcon icon)
{
    return RunBox(new ZvMessageBox(true, parent, title, text, tip, buttons, icon), maskTarget);
}

int ZvMessageBox::information(QWidget* parent, QWidget* maskTarget, const QString& title,
                              const QString& text, const QString& tip, int buttons)
{
    return ShowStandard(parent, maskTarget, title, text, tip, buttons, Icon_Info);
}

int ZvMessageBox::warning(QWidget* parent, QWidget* maskTarget, const QString& title,
                          const QString& text, const QString& tip, int buttons)
{
    return ShowStandard(parent, maskTarget, title, text, tip, buttons, Icon_Info);
}

int ZvMessageBox::critical(QWidget* parent, QWidget* maskTarget, const QString& title,
                           const QString& text, const QString& tip, int buttons)
{
    return ShowStandard(parent, maskTarget, title, text, tip, buttons, Icon_Failed);
}

int ZvMessageBox::positive(QWidget* parent, QWidget* maskTarget, const QString& title,
                           const QString& text, const QString& tip, int buttons)
{
    return ShowStandard(parent, maskTarget, title, text, tip, buttons, Icon_OK);
}

// Differs from the other static functions in that the caller names the buttons and picks the icon.
// The result tells which position was clicked, whatever its text says.
int ZvMessageBox::question(QWidget* parent, QWidget* maskTarget, const QString& title,
                           const QString& text, const QString& tip, const QString& leftText,
                           const QString& middleText, const QString& rightText, MessageIcon icon)
{
    return RunBox(new ZvMessageBox(true, parent, title, text, tip, leftText, middleText,
                                   rightText, icon),
                  maskTarget);
}

} // namespace ZvWidgets
