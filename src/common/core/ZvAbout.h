#pragma once

#include "zvcore_global.h"

#include "ZvDialog.h"

class QLabel;

// The labels of the About box.
struct UiZvAbout
{
    QLabel* logoLabel = nullptr;
    QLabel* productLabel = nullptr;
    QLabel* sloganLabel = nullptr;
    QLabel* versionLabel = nullptr;
    QLabel* emptyLabel = nullptr;
    QLabel* eulaLabel = nullptr;
    QLabel* privacyLabel = nullptr;
    QLabel* websiteLabel = nullptr;
    QLabel* supportLabel = nullptr;
    QLabel* copyrightLabel = nullptr;

    void setupUi(ZvWidgets::ZvDialog* dialog, QWidget* content);
};

// Opens a new mail to the address in the user's mail program, with the product title as the
// subject.
ZVCORE_EXPORT void openEmailClient(const QString& address);
// The mailto URL that openEmailClient opens.
ZVCORE_EXPORT QUrl MakeMailtoUrl(const QString& address, const QString& subject);

// The About box: product, slogan, version, licence and privacy links, website, support address
// and copyright, from the edition's product information for the current language.
class ZVCORE_EXPORT ZvAbout : public ZvWidgets::ZvDialog
{
    Q_OBJECT
public:
    explicit ZvAbout(QWidget* parent = nullptr);
    ~ZvAbout() override;

    const UiZvAbout& ui() const { return m_ui; }

private slots:
    void SlotClickedWeb(QString strLink);
    void SlotClickedEula(QString strLink);
    void SlotClickedPrivacy(QString strLink);
    void SlotClickedWebsite(QString strLink);
    void SlotClickedEmail(QString strLink);

private:
    void InitInfo();
    void InitConnect();

    UiZvAbout m_ui;
};
