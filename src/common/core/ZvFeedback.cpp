/*
 * Runs the feedback form from input to outcome. SlotClickedSubmit checks the description and then
 * the contact, starts the button's animation and hands both texts to the ZvFeedbackHelper member.
 * The helper answers with a result code through a queued signal, where 0 means success.
 * SlotPostDataFinished then stops the animation and either opens a success box, whose closing also
 * closes the form, or shows an error tip. The tip widget is shared by field errors and request
 * errors, so a new message replaces the previous one.
 */
#include "ZvFeedback.h"

#include "ZvApplication.h"

#include "ZvButtons.h"
#include "ZvDialogBar.h"
#include "ZvJsonReader.h"
#include "ZvLineEdits.h"
#include "ZvMessageBox.h"
#include "ZvNetwork.h"
#include "ZvTipWidget.h"
#include "ZvWidgetUtils.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The helpers and the struct here are not QObjects with a tr of their own, so the texts are looked
// up explicitly in the CoreTranslate context.
QString Tr(const char* text)
{
    return QCoreApplication::translate("CoreTranslate", text);
}

// The shared object name gives these labels one common style sheet handle; it does not identify a
// single label.
QLabel* TextLabel(QWidget* parent, const QString& text = QString())
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("label_text"));
    return label;
}

void OpenLink(const QString& link)
{
    if (!link.isEmpty())
        QDesktopServices::openUrl(QUrl(link, QUrl::TolerantMode));
}

} // namespace

void UiZvFeedback::setupUi(ZvWidgets::ZvDialog* dialog, QWidget* content)
{
    auto* outer = new QVBoxLayout(content);
    outer->setSpacing(8);
    outer->setContentsMargins(0, 0, 0, 0);
    ZvWidgets::ZvDialogBar* bar = dialog->GetTitleBar();
    bar->SetTitle(Tr("Feedback"));
    bar->setFixedHeight(32);
    bar->setMinimumWidth(528);
    outer->addWidget(bar);

    auto* inner = new QVBoxLayout;
    inner->setContentsMargins(24, 0, 24, 24);
    inner->setSpacing(8);
    outer->addLayout(inner);

    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(TextLabel(content, Tr("Description")));
    top->addStretch();
    // Created empty at this point; InitInfo supplies the text and decides whether the label shows.
    qqLabel = TextLabel(content);
    qqLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    top->addWidget(qqLabel);
    inner->addLayout(top);

    descriptionEdit = new QPlainTextEdit(content);
    descriptionEdit->setFixedHeight(120);
    descriptionEdit->setPlaceholderText(
        Tr("Please detailed your question here, or you can share your suggestion or advices to us"));
    inner->addWidget(descriptionEdit);
    inner->addSpacing(4);

    inner->addWidget(TextLabel(content, Tr("Contact Info")));
    contactEdit = new ZvWidgets::ZvClearEdit(content);
    contactEdit->setObjectName(QStringLiteral("line_edit"));
    contactEdit->setAttribute(Qt::WA_MacShowFocusRect, false);
    contactEdit->setFixedSize(320, 28);
    contactEdit->setPlaceholderText(Tr("Mobile number/email/QQ"));
    inner->addWidget(contactEdit);
    inner->addSpacing(8);

    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(0, 0, 0, 0);
    helpIcon = new QLabel(content);
    helpIcon->setObjectName(QStringLiteral("icon_help"));
    helpIcon->setFixedSize(16, 16);
    bottom->addWidget(helpIcon);
    supportLabel = TextLabel(content);
    bottom->addWidget(supportLabel);
    bottom->addStretch();
    submitButton = new ZvWidgets::ZvGifButton(content);
    submitButton->setObjectName(QStringLiteral("button_ok"));
    submitButton->setMinimumSize(136, 32);
    submitButton->SetButtonText(Tr("Submit"), QString());
    bottom->addWidget(submitButton);
    inner->addLayout(bottom);

    for (QLabel* label : {qqLabel, supportLabel}) {
        label->setTextFormat(Qt::RichText);
        label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
        // Clicks must arrive as linkActivated, which InitConnect routes to the slots, so the
        // labels may not open the URL themselves.
        label->setOpenExternalLinks(false);
    }
    // Keeps the content at the layout's size hint, so the form closes up when InitInfo hides the
    // support line. The bar's minimum width of 528 still holds.
    outer->setSizeConstraint(QLayout::SetFixedSize);
}

ZvFeedback::ZvFeedback(QWidget* parent) : ZvWidgets::ZvDialog(true, parent)
{
    // The widgets must exist before InitInfo fills them and InitConnect connects them.
    m_ui.setupUi(this, GetContentWidget());
    InitInfo();
    InitConnect();
}

ZvFeedback::~ZvFeedback() = default;

void ZvFeedback::InitInfo()
{
    ZvApplication* app = ZvApplication::s_instance;
    if (!app)
        return;
    const QJsonObject info = ZvUtils::ZvJsonReader::ParseJsonFileToObject(
        QStringLiteral("%1/info/%2.json").arg(app->GetConfDomainPath(), app->property("language").toString()));
    if (info.isEmpty()) {
        // Nothing to point at: no empty lines.
        for (QLabel* line : {m_ui.qqLabel, m_ui.helpIcon, m_ui.supportLabel})
            line->hide();
        return;
    }
    // Escapes every value on reading, so the results go into the rich text as they are; escaping
    // them again would show entities such as &amp; to the user.
    auto value = [&info](const char* key) { return info.value(QLatin1String(key)).toString().toHtmlEscaped(); };
    // One arg call with three texts replaces in a single pass, so a percent sequence such as %3A
    // in the URL is not mistaken for a place marker.
    m_ui.qqLabel->setText(QStringLiteral("%1: <a style='color: #0A7CFE;' href='%2'>%3</a>")
                              .arg(Tr("Official QQ Group"), value("qq_url"), value("qq_group")));
    // The group number decides, not the URL, because the number is the visible part of the link.
    m_ui.qqLabel->setVisible(!value("qq_group").isEmpty());
    const QString supportUrl = value("support_url");
    // Icon and link belong together and are shown or hidden as a pair.
    if (!supportUrl.isEmpty()) {
        m_ui.supportLabel->setText(QStringLiteral("<a style='color: #0A7CFE;' href='%1'>%2</a>")
                                       .arg(supportUrl, Tr("Support Center")));
        m_ui.helpIcon->show();
        m_ui.supportLabel->show();
    } else {
        m_ui.helpIcon->hide();
        m_ui.supportLabel->hide();
    }
}

void ZvFeedback::InitConnect()
{
    connect(m_ui.submitButton, SIGNAL(clicked()), this, SLOT(SlotClickedSubmit()));
    connect(m_ui.qqLabel, SIGNAL(linkActivated(QString)), this, SLOT(SlotClickedQQ(QString)));
    connect(m_ui.supportLabel, SIGNAL(linkActivated(QString)), this, SLOT(SlotClickedSupport(QString)));
    // Queued, so the slot runs from the event loop after the helper's handler has returned. The
    // slot may wait in a nested loop or open a box, which should not happen inside the helper's
    // emit. A result still queued when the form is destroyed is dropped.
    connect(&m_helper, &ZvFeedbackHelper::SignalSendEmailFinished, this, &ZvFeedback::SlotSendEmailFinished,
            Qt::QueuedConnection);
    connect(&m_helper, &ZvFeedbackHelper::SignalPostDataFinished, this, &ZvFeedback::SlotPostDataFinished,
            Qt::QueuedConnection);
}

void ZvFeedback::SlotClickedSubmit()
{
    // Marks of an earlier attempt are cleared first, so a field that has since been filled in does
    // not stay marked.
    ZvWidgets::ZvWidgetUtils::RefreshStyle(m_ui.descriptionEdit, "error", false);
    ZvWidgets::ZvWidgetUtils::RefreshStyle(m_ui.contactEdit, "error", false);
    const QString message = m_ui.descriptionEdit->toPlainText().trimmed();
    // The text is already trimmed, so spaces and line breaks alone count as empty. Checking stops
    // at the first empty field, so one tip shows at a time.
    if (message.isEmpty()) {
        ShowTipWidget(Tr("The field cannot be empty"), 0, m_ui.descriptionEdit);
        ZvWidgets::ZvWidgetUtils::RefreshStyle(m_ui.descriptionEdit, "error", true);
        m_ui.descriptionEdit->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QString contact = m_ui.contactEdit->text().trimmed();
    if (contact.isEmpty()) {
        ShowTipWidget(Tr("The field cannot be empty"), 0, m_ui.contactEdit);
        ZvWidgets::ZvWidgetUtils::RefreshStyle(m_ui.contactEdit, "error", true);
        m_ui.contactEdit->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Started before the request, since the end comes only through SignalPostDataFinished.
    // FeedbackPostData also emits that signal when no server is configured, so the animation does
    // not run on.
    m_ui.submitButton->StartAnimation();
    m_helper.FeedbackPostData(contact, message);
}

void ZvFeedback::SlotClickedQQ(QString link)
{
    OpenLink(link);
}

void ZvFeedback::SlotClickedSupport(QString link)
{
    OpenLink(link);
}

void ZvFeedback::SlotSendEmailFinished(int nResultCode)
{
    Q_UNUSED(nResultCode)
    m_ui.submitButton->StopAnimation();
}

void ZvFeedback::SlotPostDataFinished(int nResultCode)
{
    // Stopped before the result is examined, because success and failure both end the request and
    // the online test below can take time.
    m_ui.submitButton->StopAnimation();
    if (nResultCode == 0) {
        OnPostDataSuccess();
        return;
    }
    // The online test waits in an event loop of its own, in which the form may be closed.
    QPointer<ZvFeedback> self(this);
    const bool online = ZvUtils::ZvNetwork::IsNetWorkOnline();
    if (!self)
        return;
    // Only a failure while online shows its code, for example 500 as "(Error Code 500)". The
    // offline tip passes 0, which ShowTipWidget leaves out.
    if (online)
        ShowTipWidget(Tr("Server error, retry later"), nResultCode);
    else
        ShowTipWidget(Tr("Network error, check your network connection"), 0);
}

void ZvFeedback::OnPostDataSuccess()
{
    auto* box = new ZvWidgets::ZvMessageBox(false, this, QString(),
                                            Tr("Your feedback has been submitted successfully!"), QString(),
                                            QMessageBox::Ok, ZvWidgets::ZvMessageBox::Icon_OK);
    box->GetTitleBar()->hide();
    // finished is emitted however the box is closed, so the form closes in each case. The box is
    // still emitting at that moment, so it is released with deleteLater rather than delete. Naming
    // the form as context ends the connection if the form goes first.
    connect(box, &QDialog::finished, this, [this, box](int) {
        box->deleteLater();
        accept();
    });
    // Returns at once, unlike exec, so accept runs later from the handler above and not inside
    // this call.
    box->open();
}

void ZvFeedback::OnSendEmailSuccess() {}

void ZvFeedback::ShowTipWidget(const QString& text, int code, QWidget* field)
{
    // Made on first use and then reused, so tipWidget() returns null until a tip has been needed.
    if (!m_tipWidget) {
        m_tipWidget = new ZvWidgets::ZvErrorWidget(this);
        m_tipWidget->SetWidgetFixedWidth(304);
        m_tipWidget->SetErrLabelWrap(true);
    }
    if (text.isEmpty()) {
        m_tipWidget->hide();
        return;
    }
    QString shown = text;
    // 0 means there is no code to show; negative codes are shown, so -1 gives "(Error Code -1)".
    if (code != 0)
        shown += QStringLiteral(" (%1 %2)").arg(Tr("Error Code")).arg(code);
    m_tipWidget->SetErrText(shown);
    // Without a field the tip is centred near the top: in a form 528 wide, a tip 304 wide starts
    // at x = (528 - 304) / 2 = 112.
    if (field)
        m_tipWidget->PlaceAt(field);
    else
        m_tipWidget->move((width() - m_tipWidget->width()) / 2, 24);
    m_tipWidget->ShowAnimation(true);
}
