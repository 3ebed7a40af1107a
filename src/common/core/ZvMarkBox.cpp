/*
 * Two arrangements share one set of five child widgets: CreateWidgets makes them once, and each
 * layout method only places them. The short constructor lays out, connects and resets the code;
 * the long one delegates to it and then fills in the texts. Each button records its code in m_code
 * and ends the dialog with the same number. The static functions touch no box, just one key in the
 * settings file, and neither button stores the check mark, so the caller has to pass it to
 * SetMark.
 */
#include "ZvMarkBox.h"

#include "ZvDialogBar.h"

#include "ZvFilePath.h"
#include "ZvStoreFile.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

ZvMarkBox::ZvMarkBox(bool useAgent, QWidget* parent) : ZvWidgets::ZvDialog(useAgent, parent)
{
    // InitView has to come first, because it creates the buttons that InitConnect connects.
    InitView();
    InitConnect();
    InitVariable();
}

ZvMarkBox::ZvMarkBox(bool useAgent, QWidget* parent, const QString& title, const QString& text,
                     const QString& markText, const QString& cancelText, const QString& okText)
    : ZvMarkBox(useAgent, parent)
{
    GetTitleBar()->SetTitle(title);
    m_textLabel->setText(text);
    // The box is as wide as the question on one line, up to a reading width; a longer question
    // wraps across that whole width, never leaving a word or two on a line of their own.
    m_textLabel->ensurePolished();
    const int oneLine = QFontMetrics(m_textLabel->font()).horizontalAdvance(text) + 2;
    const int readingWidth = 440;
    // With the 280 set by LayoutMacOS as the lower bound, a text 100 pixels wide (102 with the
    // margin) gives 280, one of 350 gives 352, and one of 600 stops at 440 and wraps.
    m_textLabel->setMinimumWidth(qBound(m_textLabel->minimumWidth(), oneLine, readingWidth));
    m_markCheck->setText(markText);
    m_cancelButton->setText(cancelText);
    m_okButton->setText(okText);
}

void ZvMarkBox::CreateWidgets()
{
    // The icon label stands for the whole set, as all five widgets are made together. A second
    // layout call therefore reuses the widgets, along with their texts and connections.
    if (m_iconLabel)
        return;
    m_iconLabel = new QLabel(this);
    m_iconLabel->setObjectName(QStringLiteral("box_icon"));
    m_textLabel = new QLabel(this);
    m_textLabel->setObjectName(QStringLiteral("box_text"));
    // The question may carry a product or file name: shown as it stands, never as markup.
    m_textLabel->setTextFormat(Qt::PlainText);
    m_markCheck = new QCheckBox(this);
    m_cancelButton = new QPushButton(this);
    m_cancelButton->setObjectName(QStringLiteral("button_cancel"));
    m_okButton = new QPushButton(this);
    m_okButton->setObjectName(QStringLiteral("button_ok"));
}

void ZvMarkBox::InitView()
{
    LayoutMacOS();
}

void ZvMarkBox::InitConnect()
{
    connect(m_cancelButton, &QPushButton::clicked, this, [this] {
        // Set before done(), so that code reacting to the dialog's end already reads the new value
        // from ResultCode(). Closing the box without a button leaves the 0 from InitVariable.
        m_code = 1;
        done(1);
    });
    connect(m_okButton, &QPushButton::clicked, this, [this] {
        m_code = 2;
        done(2);
    });
}

void ZvMarkBox::InitVariable()
{
    m_code = 0;
}

// Stacks everything in one column. The content widget must not have a layout yet: Qt does not
// replace an existing one, and nothing is removed here, unlike in LayoutWindows.
void ZvMarkBox::LayoutMacOS()
{
    CreateWidgets();
    QWidget* content = GetContentWidget();
    auto* layout = new QVBoxLayout(content);
    layout->setAlignment(Qt::AlignVCenter);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    ZvWidgets::ZvDialogBar* bar = GetTitleBar();
    bar->setFixedHeight(32);
    bar->setMinimumWidth(332);
    layout->addWidget(bar);
    layout->addSpacing(20);
    m_iconLabel->setFixedSize(56, 56);
    layout->addWidget(m_iconLabel, 0, Qt::AlignHCenter);
    layout->addSpacing(20);

    auto* textBlock = new QVBoxLayout;
    textBlock->setSpacing(12);
    textBlock->setContentsMargins(20, 0, 20, 0);
    m_textLabel->setAlignment(Qt::AlignCenter);
    m_textLabel->setMinimumWidth(280);
    m_textLabel->setWordWrap(true);
    textBlock->addWidget(m_textLabel);
    textBlock->addWidget(m_markCheck, 0, Qt::AlignHCenter);
    layout->addLayout(textBlock);

    auto* buttonBlock = new QVBoxLayout;
    buttonBlock->setSpacing(12);
    buttonBlock->setContentsMargins(20, 20, 20, 20);
    // The list order is the order on screen: OK above Cancel here, Cancel to the left of OK in
    // LayoutWindows.
    for (QPushButton* button : {m_okButton, m_cancelButton}) {
        button->setMinimumWidth(88);
        button->setFixedHeight(28);
        buttonBlock->addWidget(button);
    }
    layout->addLayout(buttonBlock);

    // Makes the layout measure these controls by their full widget rectangle instead of the one
    // the style reports, so the spacings above hold as written.
    for (QWidget* w : {static_cast<QWidget*>(m_markCheck), static_cast<QWidget*>(m_cancelButton),
                       static_cast<QWidget*>(m_okButton)})
        w->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    // The content widget follows the layout's size hint, so it grows when the long constructor
    // later widens the label.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void ZvMarkBox::LayoutWindows()
{
    CreateWidgets();
    QWidget* content = GetContentWidget();
    // A widget holds one layout at a time, so the old one must go before the new one is attached.
    // Deleting a layout leaves the widgets it placed alive, and deleting null does nothing.
    delete content->layout();
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(20);

    ZvWidgets::ZvDialogBar* bar = GetTitleBar();
    bar->setFixedHeight(32);
    bar->setMinimumWidth(480);
    layout->addWidget(bar);

    auto* grid = new QGridLayout;
    grid->setSpacing(12);
    grid->setContentsMargins(24, 0, 24, 0);
    m_iconLabel->setFixedSize(48, 48);
    m_textLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The label's minimum width is not set here, so the value from the earlier layout or from the
    // long constructor still applies.
    m_textLabel->setWordWrap(true);
    grid->addWidget(m_iconLabel, 0, 0);
    grid->addWidget(m_textLabel, 0, 1);
    layout->addLayout(grid);

    auto* row = new QHBoxLayout;
    row->setSpacing(16);
    row->setContentsMargins(24, 20, 24, 20);
    row->addWidget(m_markCheck);
    row->addStretch();
    for (QPushButton* button : {m_cancelButton, m_okButton}) {
        button->setMinimumWidth(88);
        button->setFixedHeight(28);
        row->addWidget(button);
    }
    layout->addLayout(row);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool ZvMarkBox::IsMarked() const
{
    return m_markCheck->isChecked();
}

QString ZvMarkBox::CheckFilePath()
{
    return ZvUtils::ZvFilePath::GetCacheDirPath() + QStringLiteral("/setting/check.ini");
}

bool ZvMarkBox::IsMarked(const QString& key)
{
    ZvUtils::ZvFilePath::MakeDirPath(ZvUtils::ZvFilePath::GetCacheDirPath() + QStringLiteral("/setting/"));
    // Qt's reader would wait for good on a FIFO in the file's place.
    if (ZvUtils::ZvStoreFile::Check(CheckFilePath()) == ZvUtils::ZvStoreFile::State::Blocked)
        return false;
    QSettings settings(CheckFilePath(), QSettings::IniFormat);
    // An INI file gives values back as text: toBool() takes "true" as set, and "false", "0" or an
    // empty value as not set. A missing key counts as not marked.
    return settings.contains(key) && settings.value(key).toBool();
}

// When the store file is blocked, the choice is dropped without a report, and IsMarked(key)
// answers false for the same state.
void ZvMarkBox::SetMark(const QString& key, bool marked)
{
    ZvUtils::ZvFilePath::MakeDirPath(ZvUtils::ZvFilePath::GetCacheDirPath() + QStringLiteral("/setting/"));
    const QString path = CheckFilePath();
    if (ZvUtils::ZvStoreFile::Check(path) == ZvUtils::ZvStoreFile::State::Blocked)
        return;
    {
        // QSettings replaces the file whole and atomically when it goes out of scope.
        QSettings settings(path, QSettings::IniFormat);
        settings.setValue(key, marked);
    }
    // Has to follow the block above: the file to act on is the one QSettings writes as it is
    // destroyed.
    ZvUtils::ZvFilePath::KeepPrivate(path);
}
