/*
 * Builds the update dialog and drives it from the results of the shared request service.
 * StartCheckUpdate either takes a due offer straight from the given configuration or asks the
 * service for a check, and both ways end in SlotCheckUpgradeResult, which picks the page and
 * stores the offer's type and address. The stored type later decides whether cancelling or closing
 * merely rejects the dialog or quits the application, and the stored address is what the Update
 * button opens. The form has to be built before signals are connected or a state is set, because
 * both use its widgets.
 */
#include "ZvUpgrade.h"

#include "ZvUpgradeRequest.h"

#include "CReportManager.h"
#include "ZvDialogBar.h"
#include "ZvTipWidget.h"
#include "ZvWaitingSpinnerWidget.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextEdit>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The context is fixed, so translations must be filed under "CoreTranslate"; a text without a
// translation comes back unchanged.
QString Tr(const char* text)
{
    return QCoreApplication::translate("CoreTranslate", text);
}

// An unset property, like a missing application object, gives an empty string, which the version
// and channel checks then receive.
QString AppText(const char* name)
{
    return qApp ? qApp->property(name).toString() : QString();
}

// A result panel: fixed height 240, its content vertically centred.
QWidget* MakePanel(QWidget* parent, int spacing, QVBoxLayout** layout)
{
    // The new layout goes back through the out parameter for the caller to fill; the panel owns
    // it.
    auto* panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("panel_widget"));
    panel->setAttribute(Qt::WA_StyledBackground, true);
    panel->setFixedHeight(240);
    *layout = new QVBoxLayout(panel);
    (*layout)->setSpacing(spacing);
    (*layout)->setContentsMargins(0, 0, 0, 0);
    (*layout)->setAlignment(Qt::AlignVCenter);
    return panel;
}

// Three labels get the name "label_text", so a lookup by object name cannot tell them apart; use
// the struct's pointers instead.
QLabel* MakeText(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

} // namespace

void UiZvUpgrade::setupUi(ZvWidgets::ZvDialog* dialog, QWidget* content)
{
    auto* outer = new QVBoxLayout(content);
    outer->setSpacing(8);
    outer->setContentsMargins(0, 0, 0, 0);
    ZvWidgets::ZvDialogBar* bar = dialog->GetTitleBar();
    bar->SetTitle(Tr("Check for Updates"));
    bar->setFixedHeight(32);
    bar->setMinimumWidth(528);
    outer->addWidget(bar);

    auto* inner = new QVBoxLayout;
    inner->setSpacing(16);
    inner->setContentsMargins(24, 0, 24, 24);
    outer->addLayout(inner);
    outer->setSizeConstraint(QLayout::SetFixedSize);

    // The pages must be added in the order of the UpgradeState values, because SetUpgradeState
    // uses the state as the page index.
    pageStack = new QStackedWidget(content);
    // Each MakePanel call points this at the new panel's layout, so the addWidget calls that
    // follow fill that panel.
    QVBoxLayout* layout = nullptr;

    // 0: checking.
    QWidget* checking = MakePanel(pageStack, 16, &layout);
    // The dialog is the parent only at first: adding the spinner to the panel's layout below makes
    // the panel its parent.
    spinner = new ZvWidgets::ZvWaitingSpinnerWidget(dialog, false, true);
    spinner->setRoundness(70);
    spinner->setMinimumTrailOpacity(15);
    spinner->setTrailFadePercentage(70);
    spinner->setNumberOfLines(12);
    spinner->setLineLength(10);
    spinner->setLineWidth(5);
    spinner->setInnerRadius(10);
    spinner->setRevolutionsPerSecond(1);
    spinner->setColor(QColor(32, 184, 156));
    layout->addWidget(spinner, 0, Qt::AlignHCenter);
    checkingLabel = MakeText(checking, "label_text", Tr("Checking for updates, please wait..."));
    layout->addWidget(checkingLabel);
    pageStack->addWidget(checking);

    // 1: latest version.
    QWidget* latest = MakePanel(pageStack, 16, &layout);
    auto* okIcon = new QLabel(latest);
    okIcon->setObjectName(QStringLiteral("icon_ok"));
    okIcon->setFixedSize(36, 36);
    layout->addWidget(okIcon, 0, Qt::AlignHCenter);
    latestLabel = MakeText(latest, "label_text", Tr("You're now running the latest version!"));
    layout->addWidget(latestLabel);
    pageStack->addWidget(latest);

    // 2: failure, with the error code below the message.
    QWidget* failed = MakePanel(pageStack, 4, &layout);
    auto* failedIcon = new QLabel(failed);
    failedIcon->setObjectName(QStringLiteral("icon_failed"));
    failedIcon->setFixedSize(36, 36);
    layout->addWidget(failedIcon, 0, Qt::AlignHCenter);
    layout->addSpacing(8);
    failedLabel = MakeText(failed, "label_text", Tr("Network error, check your network connection"));
    layout->addWidget(failedLabel);
    // Stays empty until SlotCheckUpgradeResult writes a result code into it.
    failedTipLabel = MakeText(failed, "label_tip", QString());
    layout->addWidget(failedTipLabel);
    pageStack->addWidget(failed);

    // 3: the offer's release notes.
    QWidget* offer = MakePanel(pageStack, 16, &layout);
    updateEdit = new QTextEdit(offer);
    updateEdit->setObjectName(QStringLiteral("edit_update"));
    updateEdit->setReadOnly(true);
    // As high as the panel, whose margins are 0, so the notes fill the page and longer ones
    // scroll.
    updateEdit->setFixedHeight(240);
    layout->addWidget(updateEdit);
    pageStack->addWidget(offer);
    inner->addWidget(pageStack);

    buttonStack = new QStackedWidget(content);
    auto* buttons = new QWidget(buttonStack);
    auto* row = new QHBoxLayout(buttons);
    row->setSpacing(16);
    row->setContentsMargins(0, 0, 0, 0);
    // The stretch comes before the buttons and so pushes them to the right edge.
    row->addStretch();
    cancelButton = new QPushButton(Tr("Later"), buttons);
    cancelButton->setObjectName(QStringLiteral("button_cancel"));
    okButton = new QPushButton(Tr("Update"), buttons);
    okButton->setObjectName(QStringLiteral("button_ok"));
    for (QPushButton* button : {cancelButton, okButton}) {
        button->setMinimumSize(96, 28);
        // Layout goes by the real widget rectangle rather than the adjusted one some styles
        // report, which keeps the spacing of 16 exact.
        button->setAttribute(Qt::WA_LayoutUsesWidgetRect);
        button->setFocusPolicy(Qt::NoFocus);
        row->addWidget(button);
    }
    buttonStack->addWidget(buttons);

    auto* progress = new QWidget(buttonStack);
    auto* column = new QVBoxLayout(progress);
    column->setSpacing(6);
    column->setContentsMargins(0, 0, 0, 0);
    column->setAlignment(Qt::AlignVCenter);
    progressLabel = new QLabel(Tr("Network error, check your network connection"), progress);
    progressLabel->setObjectName(QStringLiteral("label_gray"));
    progressLabel->setFixedHeight(20);
    column->addWidget(progressLabel);
    progressBar = new QProgressBar(progress);
    progressBar->setOrientation(Qt::Horizontal);
    progressBar->setFixedHeight(6);
    progressBar->setTextVisible(false);
    progressBar->setValue(70);
    column->addWidget(progressBar);
    buttonStack->addWidget(progress);
    buttonStack->setCurrentIndex(0);
    inner->addWidget(buttonStack);

    // Connects by the naming pattern on_object_signal. The slots ZvUpgrade declares do not follow
    // it, so its constructor connects them explicitly.
    QMetaObject::connectSlotsByName(dialog);
}

ZvUpgrade::ZvUpgrade(QWidget* parent) : ZvWidgets::ZvDialog(true, parent)
{
    m_ui.setupUi(this, GetContentWidget());
    m_updateType = 0;
    connect(m_ui.cancelButton, SIGNAL(clicked()), this, SLOT(reject()));
    connect(m_ui.okButton, SIGNAL(clicked()), this, SLOT(SlotClickedUpgrade()));
    // The service is a single shared object, so the result of a check started elsewhere also
    // updates this dialog. Qt drops the connection when the dialog is destroyed.
    connect(ZvUpgradeRequest::getInstance(), SIGNAL(SignalCheckUpgradeResult(int,QJsonObject)), this,
            SLOT(SlotCheckUpgradeResult(int,QJsonObject)));
    SetUpgradeState(kState_Checking);
    ZvUtils::CReportManager::getInstance()->SendZvReport(QStringLiteral("update_show"), false);
}

ZvUpgrade::~ZvUpgrade() = default;

// Sets the spinner, buttons and page together so that they cannot disagree. Update is enabled only
// for an offer, and the cancel button is hidden while checking and on the latest-version page. The
// stored type, address and button text are not touched here.
void ZvUpgrade::SetUpgradeState(int state)
{
    switch (state) {
    case kState_Checking:
        m_ui.spinner->start();
        m_ui.okButton->setEnabled(false);
        m_ui.cancelButton->hide();
        break;
    case kState_Latest:
        m_ui.spinner->stop();
        m_ui.okButton->setEnabled(false);
        m_ui.cancelButton->hide();
        break;
    case kState_Failed:
        m_ui.spinner->stop();
        m_ui.okButton->setEnabled(false);
        m_ui.cancelButton->show();
        break;
    case kState_Offer:
        m_ui.spinner->stop();
        m_ui.okButton->setEnabled(true);
        m_ui.cancelButton->show();
        break;
    // An unknown value changes nothing: the widgets are skipped here, and QStackedWidget ignores
    // an index it has no page for.
    default:
        break;
    }
    m_ui.pageStack->setCurrentIndex(state);
}

void ZvUpgrade::StartCheckUpdate(const QJsonObject& config)
{
    // A missing "upgrade" entry reads as an empty object, so an empty configuration falls through
    // to a new check. So does an offer of type 1 or 3, since only 2 and 4 count as due.
    const QJsonObject offer = config.value(QStringLiteral("upgrade")).toObject();
    if (offer.contains(QStringLiteral("type"))) {
        const int type = ZvUpgradeRequest::TypeValue(offer.value(QStringLiteral("type")));
        if (type == ZvUpgradeRequest::kUpgrade_Popup || type == ZvUpgradeRequest::kUpgrade_Force) {
            // Going through the result slot applies the version and channel tests here too, so a
            // due type can still end on the latest-version page.
            SlotCheckUpgradeResult(0, config);
            return;
        }
    }
    SetUpgradeState(kState_Checking);
    // A cached answer is emitted synchronously. The delay lets the caller enter the dialog's event
    // loop first; without it the checking page could be replaced before it is seen.
    QTimer::singleShot(100, ZvUpgradeRequest::getInstance(), SLOT(SlotCheckUpgrade()));
}

QString ZvUpgrade::formatContent(const QString& version, const QString& description)
{
    // Outside text: escaped first, so only the line breaks become markup.
    QString notes = description.toHtmlEscaped();
    // Must follow the escaping: in the reverse order the inserted breaks would be escaped as well
    // and appear as text.
    notes.replace(QLatin1String("\n"), QLatin1String("<br/>"));
    const QString bold = QStringLiteral("<p style='line-height:100%;font-size:14px; font-weight: bold;'>");
    return bold + QStringLiteral("Version:") + version.toHtmlEscaped() + QStringLiteral("</p>") + bold
        + QStringLiteral("What's new:") + QStringLiteral("</p>") + QStringLiteral("<p style='line-height:120%;'>")
        + notes + QStringLiteral("</p>");
}

void ZvUpgrade::SlotCheckUpgradeResult(int nResultCode, QJsonObject objData)
{
    // Written for success too, where it does no harm because the label sits on the failure page. A
    // result of 404 reads "Error Code 404".
    m_ui.failedTipLabel->setText(QStringLiteral("%1 %2").arg(Tr("Error Code")).arg(nResultCode));
    if (nResultCode != 0) {
        SetUpgradeState(kState_Failed);
        return;
    }
    const QJsonObject offer = objData.value(QStringLiteral("upgrade")).toObject();
    // An offer must pass all of these tests, otherwise the installation counts as up to date.
    // Missing min_ver or max_ver values become empty strings, which checkVersion takes as no
    // bound. Both channel texts are lowercased, so case does not matter. ZvUpgradeManager applies
    // the same tests before it prompts; keep the two in step, or a prompt could open a dialog that
    // shows no offer.
    if (!objData.contains(QStringLiteral("upgrade")) || !offer.contains(QStringLiteral("version"))
        || !ZvUpgradeRequest::checkVersion(AppText("app_version"), offer.value(QStringLiteral("version")).toString(),
                                           offer.value(QStringLiteral("min_ver")).toString(),
                                           offer.value(QStringLiteral("max_ver")).toString())
        || !ZvUpgradeRequest::checkChannel(AppText("channel").toLower(),
                                           offer.value(QStringLiteral("channel")).toString().toLower())
        || !offer.contains(QStringLiteral("type"))) {
        SetUpgradeState(kState_Latest);
        return;
    }
    m_updateType = ZvUpgradeRequest::TypeValue(offer.value(QStringLiteral("type")));
    // Also catches types that cannot be read: the string "4" or the number 1.5 gives 0, which is
    // kUpgrade_None.
    if (m_updateType == ZvUpgradeRequest::kUpgrade_None) {
        SetUpgradeState(kState_Latest);
        return;
    }
    m_url = offer.value(QStringLiteral("url")).toString();
    m_md5 = offer.value(QStringLiteral("md5")).toString();
    m_ui.updateEdit->setHtml(formatContent(offer.value(QStringLiteral("version")).toString(),
                                           offer.value(QStringLiteral("description")).toString()));
    SetUpgradeState(kState_Offer);
    // Keeps the button's text in line with reject(), which quits the application for a forced
    // offer. It is set on each offer, so a later optional one restores "Later".
    m_ui.cancelButton->setText(m_updateType == ZvUpgradeRequest::kUpgrade_Force ? Tr("Cancel & Exit") : Tr("Later"));
}

void ZvUpgrade::SlotClickedUpgrade()
{
    // Sent before the address is tested, so it counts clicks, including those that open nothing.
    ZvUtils::CReportManager::getInstance()->SendZvReport(QStringLiteral("update_start"), false);
    // Only web addresses are handed on: the configuration cannot make the desktop open a
    // local file, a script or another handler.
    const QUrl url(m_url.trimmed(), QUrl::TolerantMode);
    // An address written without a scheme parses as a relative path with no host, so it is refused
    // silently, as are schemes other than the two below.
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return;
    // The dialog stays open after the address is handed to the desktop.
    QDesktopServices::openUrl(url);
}

// Reached from the cancel button and, through QDialog, from the Escape key, so both follow the
// forced-offer rule.
void ZvUpgrade::reject()
{
    if (m_updateType == ZvUpgradeRequest::kUpgrade_Force) {
        QCoreApplication::quit();
        return;
    }
    QDialog::reject();
}

// Closing the window follows the same rule as reject(). For a forced offer the event is ignored,
// so the dialog stays up until the application has quit.
void ZvUpgrade::closeEvent(QCloseEvent* event)
{
    if (m_updateType == ZvUpgradeRequest::kUpgrade_Force) {
        event->ignore();
        QCoreApplication::quit();
        return;
    }
    // The qualified call skips the override above, whose forced case has already been ruled out,
    // and ends the dialog with the Rejected result.
    QDialog::reject();
    event->accept();
}

// The percentage is rounded down: 512 of 2048 bytes gives 25, and 2047 of 2048 gives 99. An
// unknown total, passed as 0 or a negative number, shows 0 and avoids a division by zero.
void ZvUpgrade::SlotUpgradeProgress(qint64 bytesReceived, qint64 bytesTotal, QString strSpeed)
{
    Q_UNUSED(strSpeed)
    const int percent = (bytesReceived > 0 && bytesTotal > 0) ? int(bytesReceived * 100 / bytesTotal) : 0;
    m_ui.progressBar->setValue(percent);
    m_ui.progressLabel->setText(QStringLiteral("%1%").arg(percent));
    // Paints at once instead of waiting for the event loop to process an update.
    m_ui.progressBar->repaint();
}

void ZvUpgrade::SlotDownloadFinished(bool bSuccess, QString strFile)
{
    Q_UNUSED(bSuccess)
    Q_UNUSED(strFile)
}

// The tip is created on first use as a child of the dialog and then reused. An empty text hides
// it.
void ZvUpgrade::ShowTipWidget(const QString& text, bool enabled)
{
    if (!m_tipWidget) {
        m_tipWidget = new ZvWidgets::ZvErrorWidget(this);
        m_tipWidget->SetWidgetFixedWidth(304);
        m_tipWidget->SetErrLabelWrap(true);
    }
    if (text.isEmpty()) {
        m_tipWidget->hide();
        return;
    }
    m_tipWidget->setEnabled(enabled);
    m_tipWidget->SetErrText(text);
    m_tipWidget->ShowAnimation(true);
    // Centres the tip once its text is set, so the current width is used: a tip 304 wide in a
    // dialog 528 wide starts at x = 112.
    m_tipWidget->move((width() - m_tipWidget->width()) / 2, 24);
}
