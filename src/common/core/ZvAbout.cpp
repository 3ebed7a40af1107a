/*
 * Builds the About box in three steps run by the constructor: setupUi creates the labels and
 * layouts, InitInfo fills them, and InitConnect routes link clicks to the slots. The texts come
 * from two places: dynamic properties of the application object (title and version) and the info
 * JSON file of the configured domain and current language. The labels do not open links
 * themselves. A click comes back as linkActivated carrying the href, and the slot passes it to the
 * desktop as a URL or, for the support address, as a mailto URL.
 */
#include "ZvAbout.h"

#include "ZvApplication.h"

#include "ZvDialogBar.h"
#include "ZvJsonReader.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// %1 is the href and %2 the visible text. Both must be filled by one two-argument arg call, which
// replaces in a single pass; with chained calls, a %2F inside a URL would be taken for the second
// place.
const char* const kLinkFormat = "<a style='color: #0A7CFE;' href = '%1'>%2</a>";

// Gives an empty string without an application object, and also for a property that was not set,
// because an invalid QVariant converts to empty text.
QString AppText(const char* name)
{
    return qApp ? qApp->property(name).toString() : QString();
}

void OpenLink(const QString& link)
{
    if (link.isEmpty())
        return;
    QDesktopServices::openUrl(QUrl(link, QUrl::TolerantMode));
}

} // namespace

void UiZvAbout::setupUi(ZvWidgets::ZvDialog* dialog, QWidget* content)
{
    auto* layout = new QVBoxLayout(content);
    layout->setSpacing(8);
    layout->setContentsMargins(0, 0, 0, 0);

    ZvWidgets::ZvDialogBar* bar = dialog->GetTitleBar();
    bar->SetTitle(QCoreApplication::translate("CoreTranslate", "About"));
    bar->setFixedHeight(32);
    bar->setMinimumWidth(528);
    layout->addWidget(bar);

    // The object name is a handle for style sheets and is not unique: label_gray and about_version
    // are each shared by several labels, so a lookup by name cannot pick out one of them.
    auto makeLabel = [content](const char* objectName) {
        auto* label = new QLabel(content);
        if (objectName)
            label->setObjectName(QLatin1String(objectName));
        return label;
    };
    logoLabel = makeLabel("about_logo");
    logoLabel->setFixedSize(64, 64);
    productLabel = makeLabel("about_product");
    sloganLabel = makeLabel("label_gray");
    versionLabel = makeLabel("about_version");
    emptyLabel = makeLabel(nullptr);
    emptyLabel->setWordWrap(true);
    // A hidden widget takes no room in a layout, so the link row starts at the EULA link.
    emptyLabel->hide();
    eulaLabel = makeLabel(nullptr);
    privacyLabel = makeLabel(nullptr);
    websiteLabel = makeLabel("about_version");
    supportLabel = makeLabel("about_version");
    copyrightLabel = makeLabel("label_gray");
    // The product's own texts may hold entities and links; they come from the compiled-in
    // product information only.
    for (QLabel* label : {eulaLabel, privacyLabel, websiteLabel, supportLabel, copyrightLabel}) {
        label->setTextFormat(Qt::RichText);
        label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
        // With this off, a click emits linkActivated instead of opening the URL, which the
        // connections made in InitConnect depend on.
        label->setOpenExternalLinks(false);
    }
    for (QLabel* label : {productLabel, sloganLabel, versionLabel})
        label->setTextFormat(Qt::PlainText);

    auto* head = new QGridLayout;
    head->setHorizontalSpacing(8);
    head->setVerticalSpacing(0);
    head->setContentsMargins(16, 0, 16, 0);
    head->addWidget(logoLabel, 0, 0, 2, 1);
    head->addWidget(productLabel, 0, 1);
    head->addWidget(sloganLabel, 1, 1);
    layout->addLayout(head);

    auto* versionRow = new QHBoxLayout;
    versionRow->setSpacing(8);
    versionRow->setContentsMargins(24, 1, 24, 1);
    versionRow->addWidget(versionLabel);
    layout->addLayout(versionRow);

    auto* linkRow = new QHBoxLayout;
    linkRow->setSpacing(8);
    linkRow->setContentsMargins(24, 8, 24, 8);
    linkRow->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    linkRow->addWidget(emptyLabel);
    linkRow->addWidget(eulaLabel);
    linkRow->addWidget(privacyLabel);
    layout->addLayout(linkRow);

    auto* column = new QVBoxLayout;
    column->setSpacing(8);
    column->setContentsMargins(24, 1, 24, 24);
    column->addWidget(websiteLabel);
    column->addWidget(supportLabel);
    column->addStretch();
    column->addWidget(copyrightLabel);
    layout->addLayout(column);

    // Ties the content widget to the layout's size hint, so it follows the labels that InitInfo
    // hides or fills with longer texts. The bar's minimum width of 528 sets the lower limit.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    QMetaObject::connectSlotsByName(dialog);
}

// The parts are escaped separately and joined afterwards, because the ? and = between them must
// stay literal. The @ of the address is exempted from escaping; a subject "A & B" becomes
// A%20%26%20B.
QUrl MakeMailtoUrl(const QString& address, const QString& subject)
{
    // Address and subject are percent-encoded, so neither can add recipients or other
    // header fields.
    const QByteArray text = "mailto:" + QUrl::toPercentEncoding(address, "@") + "?subject="
        + QUrl::toPercentEncoding(subject);
    return QUrl::fromEncoded(text, QUrl::StrictMode);
}

void openEmailClient(const QString& address)
{
    QDesktopServices::openUrl(MakeMailtoUrl(address, AppText("app_title")));
}

ZvAbout::ZvAbout(QWidget* parent) : ZvWidgets::ZvDialog(true, parent)
{
    // This order is required: InitInfo and InitConnect use the label pointers, which are null
    // until setupUi has run.
    m_ui.setupUi(this, GetContentWidget());
    InitInfo();
    InitConnect();
}

ZvAbout::~ZvAbout() = default;

void ZvAbout::InitInfo()
{
    // Stays empty without an application object. Every value then reads as empty text, as it also
    // does for a missing or non-string key, and the link labels are hidden.
    QJsonObject info;
    if (ZvApplication* app = ZvApplication::s_instance) {
        info = ZvUtils::ZvJsonReader::ParseJsonFileToObject(
            QStringLiteral("%1/info/%2.json").arg(app->GetConfDomainPath(), app->GetCurrentLanguage()));
    }
    auto value = [&info](const char* key) { return info.value(QLatin1String(key)).toString(); };
    auto tr = [](const char* text) { return QCoreApplication::translate("CoreTranslate", text); };

    m_ui.productLabel->setText(AppText("app_title"));
    m_ui.sloganLabel->setText(value("product_slogan"));
    m_ui.versionLabel->setText(tr("Version") + QStringLiteral(": ") + AppText("app_version"));

    auto setLink = [](QLabel* label, const QString& url, const QString& title) {
        label->setText(QString::fromLatin1(kLinkFormat).arg(url.toHtmlEscaped(), title.toHtmlEscaped()));
        label->setVisible(!url.isEmpty());
    };
    setLink(m_ui.eulaLabel, value("eula_url"), tr("EULA"));
    setLink(m_ui.privacyLabel, value("privacy_url"), tr("Privacy Policy"));

    const QString websiteUrl = value("website_url");
    const QString websiteShow = value("website_show");
    // The line needs both the target and its visible text; with one missing, the caption goes too.
    if (!websiteUrl.isEmpty() && !websiteShow.isEmpty()) {
        m_ui.websiteLabel->setText(tr("Website") + QStringLiteral(": ")
                                   + QString::fromLatin1(kLinkFormat)
                                         .arg(websiteUrl.toHtmlEscaped(), websiteShow.toHtmlEscaped()));
        m_ui.websiteLabel->show();
    } else {
        m_ui.websiteLabel->hide();
    }

    // The href is the bare address without a scheme. SlotClickedEmail receives it and builds the
    // mailto URL from it.
    const QString email = value("support_email").toHtmlEscaped();
    m_ui.supportLabel->setText(tr("Support") + QStringLiteral(": ")
                               + QString::fromLatin1(kLinkFormat).arg(email, email));
    m_ui.supportLabel->setVisible(!email.isEmpty());
    m_ui.copyrightLabel->setText(QStringLiteral("%1<a></a>").arg(value("copyright")));
}

void ZvAbout::InitConnect()
{
    // String-based connections are matched at run time, so renaming a slot still compiles but
    // leaves its link dead.
    connect(m_ui.eulaLabel, SIGNAL(linkActivated(QString)), this, SLOT(SlotClickedEula(QString)));
    connect(m_ui.privacyLabel, SIGNAL(linkActivated(QString)), this, SLOT(SlotClickedPrivacy(QString)));
    connect(m_ui.websiteLabel, SIGNAL(linkActivated(QString)), this, SLOT(SlotClickedWebsite(QString)));
    connect(m_ui.supportLabel, SIGNAL(linkActivated(QString)), this, SLOT(SlotClickedEmail(QString)));
}

void ZvAbout::SlotClickedWeb(QString strLink)
{
    OpenLink(strLink);
}

void ZvAbout::SlotClickedEula(QString strLink)
{
    OpenLink(strLink);
}

void ZvAbout::SlotClickedPrivacy(QString strLink)
{
    OpenLink(strLink);
}

void ZvAbout::SlotClickedWebsite(QString strLink)
{
    OpenLink(strLink);
}

void ZvAbout::SlotClickedEmail(QString strLink)
{
    if (strLink.isEmpty() || !strLink.contains(QLatin1Char('@')))
        return;
    openEmailClient(strLink);
}
