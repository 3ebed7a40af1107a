/*
 * Builds a modal dialog around a read-only list of shortcuts, with a gray line of text above and
 * below it and two buttons. The constructor lays everything out once; the caller then fills the
 * list through SetShortcuts and runs the dialog, whose result comes from the button clicked.
 */
#include "ShortcutsTipBox.h"

#include "ZvDialogBar.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString Tr(const char* text)
{
    // A text without a translation in the MainTranslate context comes back unchanged, so the
    // English source doubles as the fallback.
    return QCoreApplication::translate("MainTranslate", text);
}

QLabel* GrayLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("label_gray"));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setWordWrap(true);
    return label;
}

} // namespace

ShortcutsTipBox::ShortcutsTipBox(QWidget* parent) : ZvWidgets::ZvDialog(parent)
{
    setModal(true);
    QWidget* content = GetContentWidget();
    auto* layout = new QVBoxLayout(content);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);

    ZvWidgets::ZvDialogBar* bar = GetTitleBar();
    bar->setObjectName(QStringLiteral("titleBar"));
    bar->setMinimumWidth(560);
    bar->setFixedHeight(30);
    layout->addWidget(bar);

    auto* inner = new QVBoxLayout;
    inner->setContentsMargins(24, 0, 24, 0);
    inner->setSpacing(8);
    inner->addWidget(GrayLabel(Tr("The following shortcuts may be in use by another application:"), content));
    m_shortcutsEdit = new QPlainTextEdit(content);
    m_shortcutsEdit->setReadOnly(true);
    m_shortcutsEdit->setMaximumHeight(100);
    inner->addWidget(m_shortcutsEdit);
    inner->addWidget(GrayLabel(
        Tr("You may change the shortcuts for more convenient use, do you want to change them now?"), content));
    layout->addLayout(inner);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(24, 20, 24, 20);
    buttons->setSpacing(12);
    buttons->addStretch();
    auto* later = new QPushButton(Tr("Later"), content);
    later->setObjectName(QStringLiteral("button_cancel"));
    auto* change = new QPushButton(Tr("Change Now"), content);
    change->setObjectName(QStringLiteral("button_ok"));
    for (QPushButton* button : {later, change}) {
        button->setMinimumWidth(88);
        button->setFixedHeight(28);
        button->setAttribute(Qt::WA_LayoutUsesWidgetRect);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    // The layout holds the content at its size hint, so a longer translation makes it grow and the
    // user cannot stretch it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // These two connections produce the result: reject() ends exec() with Rejected, accept() with
    // Accepted.
    connect(later, &QPushButton::clicked, this, &QDialog::reject);
    connect(change, &QPushButton::clicked, this, &QDialog::accept);
}

void ShortcutsTipBox::SetShortcuts(const QStringList& shortcuts)
{
    // Replaces the earlier text, so repeated calls do not pile up; an empty list leaves the box
    // empty.
    m_shortcutsEdit->setPlainText(shortcuts.join(QLatin1Char('\n')));
}
