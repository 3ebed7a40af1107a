/*
 * Works as a small state machine over four stacked pages, progress, question, failure and success,
 * under one title bar. The constructor builds the widgets first and wires them afterwards, since
 * the wiring needs the buttons to exist. The owner drives it through the SetExport calls, while
 * clicks either change the page here or go out as signals. One timer, restarted when a page
 * appears, lets the event filter swallow mouse clicks that come too soon after the change. The
 * stack's current index is the record of the state.
 */
#include "ExportBox.h"

#include "ToolText.h"
#include "ZvFilePath.h"

#include <QLocale>
#include <climits>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

using ZvTool::ToolText;

// Object names recur ("button_cancel" is on all four pages), so a button is reached through its
// member pointer and not by name.
QPushButton* MakeButton(const char* name, const QString& text, int minWidth, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedHeight(28);
    button->setMinimumWidth(minWidth);
    button->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    return button;
}

// Hands back the page and, through `layout`, its vertical layout, so `layout` must point to a real
// pointer. The fixed width of 480 is that of the title bar, which keeps the two flush as one
// panel.
QWidget* MakePage(QWidget* parent, int spacing, const QMargins& margins, QVBoxLayout** layout)
{
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("widget_back"));
    page->setAttribute(Qt::WA_StyledBackground);
    page->setFixedSize(480, 168);
    *layout = new QVBoxLayout(page);
    (*layout)->setSpacing(spacing);
    (*layout)->setContentsMargins(margins);
    return page;
}

// Icon and word-wrapped text side by side.
QLabel* AddIconRow(QVBoxLayout* layout, QWidget* page, const char* icon, const QString& text, int minHeight)
{
    auto* row = new QHBoxLayout();
    row->setSpacing(12);
    row->setContentsMargins(0, 0, 0, 0);
    auto* iconLabel = new QLabel(page);
    iconLabel->setObjectName(QLatin1String(icon));
    iconLabel->setFixedSize(36, 36);
    auto* label = new QLabel(text, page);
    label->setObjectName(QStringLiteral("label_text"));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setMinimumHeight(minHeight);
    label->setWordWrap(true);
    row->addWidget(iconLabel, 0, Qt::AlignLeft | Qt::AlignTop);
    // The stretch of 1 gives the text the width the icon leaves, so a long message wraps inside
    // the fixed page.
    row->addWidget(label, 1, Qt::AlignTop);
    layout->addLayout(row);
    return label;
}

} // namespace

ExportBox::ExportBox(QWidget* parent)
    : QWidget(parent)
{
    // A QWidget subclass does not paint a style sheet's background by itself; this attribute makes
    // it do so.
    setAttribute(Qt::WA_StyledBackground);
    InitView();
    InitConnect();
}

void ExportBox::InitView()
{
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* title = new QWidget(this);
    title->setObjectName(QStringLiteral("widget_title"));
    title->setAttribute(Qt::WA_StyledBackground);
    title->setFixedSize(480, 32);
    auto* titleLayout = new QHBoxLayout(title);
    titleLayout->setSpacing(4);
    titleLayout->setContentsMargins(10, 0, 10, 0);
    m_titleLabel = new QLabel(title);
    m_titleLabel->setObjectName(QStringLiteral("label_text"));
    m_closeButton = new QPushButton(title);
    m_closeButton->setObjectName(QStringLiteral("close_button"));
    m_closeButton->setFixedSize(24, 24);
    m_closeButton->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    titleLayout->addWidget(m_titleLabel);
    titleLayout->addStretch();
    titleLayout->addWidget(m_closeButton);

    m_stack = new QStackedWidget(this);
    // Pages must be added in the order of the Page enum, whose values serve as stack indexes: the
    // failure page goes in third and so gets index 2, Page_Failed.
    m_stack->addWidget(CreateProgressPage());
    m_stack->addWidget(CreateQuestionPage());
    m_stack->addWidget(CreateResultPage("box_failed", ToolText("Something went wrong. Export failed."),
                                        &m_failedCancel, &m_retry,
                                        QCoreApplication::translate("WidgetsTranslate", "Cancel"),
                                        ToolText("Try Again")));
    // The name is unique within a result page, as the icon label there is named after its icon.
    // Searched from the panel, it would also match the title and the labels of other pages.
    m_failedLabel = m_stack->widget(Page_Failed)->findChild<QLabel*>(QStringLiteral("label_text"));
    m_stack->addWidget(CreateResultPage("box_ok", ToolText("Export successful!"), &m_folder, &m_file,
                                        ToolText("Show in Folder"), ToolText("Open File")));
    m_successLabel = m_stack->widget(Page_Success)->findChild<QLabel*>(QStringLiteral("label_text"));

    layout->addStretch();
    layout->addWidget(title, 0, Qt::AlignHCenter);
    layout->addWidget(m_stack, 0, Qt::AlignHCenter);
    layout->addStretch();
}

QWidget* ExportBox::CreateProgressPage()
{
    QVBoxLayout* layout = nullptr;
    QWidget* page = MakePage(this, 0, QMargins(20, 36, 20, 16), &layout);
    auto* grid = new QGridLayout();
    grid->setSpacing(8);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setAlignment(Qt::AlignTop);
    m_waitLabel = new QLabel(ToolText("Exporting, please wait..."), page);
    m_waitLabel->setObjectName(QStringLiteral("label_text"));
    m_percentLabel = new QLabel(QStringLiteral("0%"), page);
    m_percentLabel->setObjectName(QStringLiteral("label_text"));
    m_progressBar = new QProgressBar(page);
    m_progressBar->setFixedHeight(6);
    m_progressBar->setOrientation(Qt::Horizontal);
    m_progressBar->setTextVisible(false);
    m_progressBar->setRange(0, 100);
    m_progressBar->setValue(0);
    grid->addWidget(m_waitLabel, 0, 0);
    grid->addWidget(m_percentLabel, 0, 1, Qt::AlignRight);
    grid->addWidget(m_progressBar, 1, 0, 1, 2);
    layout->addLayout(grid);
    layout->addStretch();
    m_progressCancel = MakeButton("button_cancel", QCoreApplication::translate("WidgetsTranslate", "Cancel"), 90, page);
    layout->addWidget(m_progressCancel, 0, Qt::AlignRight);
    return page;
}

QWidget* ExportBox::CreateQuestionPage()
{
    QVBoxLayout* layout = nullptr;
    QWidget* page = MakePage(this, 0, QMargins(20, 36, 20, 16), &layout);
    m_questionLabel = AddIconRow(layout, page, "box_ask",
                                 ToolText("The task is still in progress. Are you sure you want to cancel?"), 28);
    layout->addStretch();
    auto* row = new QHBoxLayout();
    row->setSpacing(12);
    row->addStretch();
    m_cancelTask = MakeButton("button_cancel", ToolText("Cancel Task"), 90, page);
    m_continueTask = MakeButton("button_ok", ToolText("Continue Task"), 90, page);
    row->addWidget(m_cancelTask);
    row->addWidget(m_continueTask);
    layout->addLayout(row);
    return page;
}

// Serves both ending pages. The buttons come back through `left` and `right`, which set the
// caller's member pointers; the text label is not returned and is looked up by name afterwards.
QWidget* ExportBox::CreateResultPage(const char* icon, const QString& text, QPushButton** left,
                                     QPushButton** right, const QString& leftText, const QString& rightText)
{
    QVBoxLayout* layout = nullptr;
    QWidget* page = MakePage(this, 8, QMargins(20, 24, 20, 16), &layout);
    AddIconRow(layout, page, icon, text, 36);
    layout->addStretch();
    auto* row = new QHBoxLayout();
    row->setSpacing(12);
    row->addStretch();
    *left = MakeButton("button_cancel", leftText, 88, page);
    *right = MakeButton("button_ok", rightText, 88, page);
    row->addWidget(*left);
    row->addWidget(*right);
    layout->addLayout(row);
    return page;
}

// Must run after InitView: findChildren sees the buttons that exist now, and one made later would
// take clicks with no filter in front of it.
void ExportBox::InitConnect()
{
    for (QPushButton* button : findChildren<QPushButton*>())
        button->installEventFilter(this);
    connect(m_progressCancel, SIGNAL(clicked()), this, SLOT(SlotClickedCancel()));
    // Confirming only emits the signal; the question stays up until the owner asks for another
    // page or hides the panel.
    connect(m_cancelTask, SIGNAL(clicked()), this, SIGNAL(SignalClickedYes()));
    connect(m_continueTask, SIGNAL(clicked()), this, SLOT(SlotClickedNo()));
    connect(m_closeButton, SIGNAL(clicked()), this, SLOT(SlotClickedClose()));
    connect(m_retry, SIGNAL(clicked()), this, SIGNAL(SignalClickedRetry()));
    connect(m_failedCancel, SIGNAL(clicked()), this, SLOT(hide()));
    connect(m_folder, SIGNAL(clicked()), this, SIGNAL(SignalClickedFolder()));
    connect(m_file, SIGNAL(clicked()), this, SIGNAL(SignalClickedFile()));
}

// Returning true eats the event before the button sees it. With a press eaten 290 ms after the
// page appeared and its release let through at 310 ms, there is still no click, because the button
// never went down. Key presses are not held back.
bool ExportBox::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        // A timer that was never started has no usable elapsed time, hence the check for validity
        // first.
        if (m_pageShown.isValid() && !m_pageShown.hasExpired(kFreshPageMs))
            return true;
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void ExportBox::showEvent(QShowEvent* event)
{
    // The overlay coming up over the window is a page appearing too.
    m_pageShown.start();
    QWidget::showEvent(event);
}

// Asking for the page already shown does nothing, so repeated calls do not restart the timer and
// block the buttons again.
void ExportBox::ShowPage(int page)
{
    if (m_stack->currentIndex() == page)
        return;
    m_stack->setCurrentIndex(page);
    m_pageShown.start();
}

void ExportBox::SetExportTitle(const QString& title)
{
    m_titleLabel->setText(title);
}

// Fits a retry too: the final call clears the old value and brings the bar back from the busy
// state an earlier run may have left.
void ExportBox::SetExportStart()
{
    m_closeButton->hide();
    ShowPage(Page_Progress);
    SetExportProgress(0);
}

void ExportBox::SetExportProgress(int percent)
{
    // SetExportProcessed leaves the range at 0 to 0, in which a value cannot show, so the range is
    // restored before the value is set.
    m_progressBar->setRange(0, 100);
    m_progressBar->setValue(percent);
    m_percentLabel->setText(QStringLiteral("(%1%)").arg(percent));
}

// A negative argument means that figure is unknown and is left out; with both negative, bar and
// label keep what they show. With ms = 83000 and bytes = -1 the label gets the time alone, made
// from 83 seconds.
void ExportBox::SetExportProcessed(qint64 ms, qint64 bytes)
{
    QStringList done;
    // Clamped before the cast, as a count of seconds beyond int would otherwise change its value.
    if (ms >= 0)
        done << ZvUtils::ZvFilePath::FormatTimeDuration(int(qMin<qint64>(ms / 1000, INT_MAX)));
    if (bytes >= 0)
        done << QLocale().formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
    if (done.isEmpty())
        return;
    m_progressBar->setRange(0, 0); // busy: no share of a whole can be told
    m_percentLabel->setText(ToolText("Processed: %1")
                                .arg(done.size() > 1 ? QStringLiteral("%1 (%2)").arg(done.at(0), done.at(1)) : done.at(0)));
}

void ExportBox::SetExportFailed(const QString& reason)
{
    // An empty reason puts the general text back, so the reason of an earlier failure does not
    // linger.
    if (m_failedLabel)
        m_failedLabel->setText(reason.isEmpty() ? ToolText("Something went wrong. Export failed.") : reason);
    m_closeButton->show();
    ShowPage(Page_Failed);
}

// With no note and "a(1).mp4" written, the label reads "Export successful!" and, on a second line,
// "Saved as a(1).mp4". A note changes just the first line.
void ExportBox::SetExportSuccess(const QString& note, const QString& written)
{
    const QString done = ToolText("Export successful!");
    QString text = note.isEmpty() ? done : note; // a remark stands in for the success
    if (!written.isEmpty())
        text += QLatin1Char('\n') + ToolText("Saved as %1").arg(written);
    if (m_successLabel) {
        m_successLabel->setTextFormat(Qt::PlainText); // a file name is never markup
        m_successLabel->setText(text);
    }
    m_closeButton->show();
    ShowPage(Page_Success);
}

// A hidden panel is skipped, so the size has to be adjusted once it is visible, not before.
void ExportBox::AdjustParentSize()
{
    if (isVisible() && parentWidget())
        resize(parentWidget()->size());
}

int ExportBox::currentPage() const
{
    return m_stack->currentIndex();
}

// Stops nothing: the task goes on behind the question, and progress calls still update the page
// that is out of sight.
void ExportBox::SlotClickedCancel()
{
    m_closeButton->hide();
    ShowPage(Page_Question);
}

// Returns to the progress page with its figures untouched, since the task was never interrupted.
void ExportBox::SlotClickedNo()
{
    m_closeButton->hide();
    ShowPage(Page_Progress);
}

// On the progress page closing acts like Cancel, and on the question like Continue, so it does not
// take the panel away from a running task. On the two ending pages it hides the panel.
void ExportBox::SlotClickedClose()
{
    switch (m_stack->currentIndex()) {
    case Page_Progress:
        ShowPage(Page_Question);
        break;
    case Page_Question:
        ShowPage(Page_Progress);
        break;
    default:
        hide();
        break;
    }
}
