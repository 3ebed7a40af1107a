/*
 * Lays out a small dialog with a title bar, a hint, an input field, an error line and two buttons,
 * and checks the input before it accepts. The button and the Return key both end in SlotClickedOk,
 * which either accepts the dialog or leaves it open with a message under the field. After
 * acceptance the caller reads the address through GetInputUrl, the same trimmed text that was
 * checked.
 */
#include "AVUrlBox.h"

#include "ZvDialogBar.h"
#include "ZvFilePath.h"
#include "ZvLineEdits.h"
#include "ZvWidgetUtils.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

AVUrlBox::AVUrlBox(QWidget* parent)
    : ZvWidgets::ZvDialog(true, parent)
{
    InitView();
}

QString AVUrlBox::GetInputUrl() const
{
    return m_editUrl->text().trimmed();
}

void AVUrlBox::InitView()
{
    auto* layout = new QVBoxLayout(GetContentWidget());
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    ZvWidgets::ZvDialogBar* bar = GetTitleBar();
    bar->setFixedWidth(480);
    bar->SetTitle(QCoreApplication::translate("MainTranslate", "Open URL"));
    layout->addWidget(bar);

    auto* block = new QVBoxLayout;
    block->setSpacing(8);
    block->setContentsMargins(20, 20, 20, 0);
    auto* hint = new QLabel(QCoreApplication::translate("MainTranslate",
                                                        "Supports playing M3U8, FLV, and MP4 network URLs"),
                            this);
    hint->setObjectName(QStringLiteral("label_text"));
    block->addWidget(hint);
    m_editUrl = new ZvWidgets::ZvClearEdit(this);
    m_editUrl->setFixedHeight(28);
    m_editUrl->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_editUrl->setPlaceholderText(QCoreApplication::translate("MainTranslate", "Please enter a network URL"));
    block->addWidget(m_editUrl);
    m_labelErr = new QLabel(this);
    m_labelErr->setObjectName(QStringLiteral("label_err"));
    // Plain text keeps a translated message from being read as markup.
    m_labelErr->setTextFormat(Qt::PlainText);
    block->addWidget(m_labelErr);
    layout->addLayout(block);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->setContentsMargins(20, 20, 20, 20);
    buttons->setAlignment(Qt::AlignRight);
    m_buttonCancel = new QPushButton(QCoreApplication::translate("CoreTranslate", "Cancel"), this);
    m_buttonCancel->setObjectName(QStringLiteral("button_cancel"));
    m_buttonCancel->setFocusPolicy(Qt::NoFocus);
    m_buttonOk = new QPushButton(QCoreApplication::translate("MainTranslate", "Open"), this);
    m_buttonOk->setObjectName(QStringLiteral("button_ok"));
    for (QPushButton* button : {m_buttonCancel, m_buttonOk}) {
        button->setMinimumSize(88, 28);
        button->setAttribute(Qt::WA_LayoutUsesWidgetRect);
        // With auto-default off, QDialog does not pick one of these buttons for Return by itself;
        // the field's returnPressed connection below handles that key.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    // The content widget is held at its layout's size hint, so it follows the error line when its
    // text changes.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_buttonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_buttonOk, SIGNAL(clicked()), this, SLOT(SlotClickedOk()));
    // animateClick shows the button pressed and then emits clicked, so the keyboard takes the same
    // checked path as the mouse.
    connect(m_editUrl, &QLineEdit::returnPressed, m_buttonOk, [this]() { m_buttonOk->animateClick(); });
}

void AVUrlBox::SlotClickedOk()
{
    // Input of blanks alone is trimmed to nothing and gets the "empty" message, not the "invalid"
    // one.
    const QString text = GetInputUrl();
    if (text.isEmpty()) {
        ZvWidgets::ZvWidgetUtils::RefreshStyle(m_editUrl, "error", true);
        m_editUrl->setFocus();
        m_labelErr->setText(QCoreApplication::translate("MainTranslate", "The input field cannot be empty"));
        return;
    }
    if (ZvUtils::ZvFilePath::IsUrl(text)) {
        m_labelErr->clear();
        accept();
        return;
    }
    ZvWidgets::ZvWidgetUtils::RefreshStyle(m_editUrl, "error", true);
    m_editUrl->setFocus();
    m_labelErr->setText(QCoreApplication::translate("MainTranslate", "Invalid network URL"));
}
