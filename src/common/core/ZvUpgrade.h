#pragma once

#include "zvcore_global.h"

#include "ZvDialog.h"

#include <QJsonObject>

class QCloseEvent;
class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTextEdit;

namespace ZvWidgets {
class ZvErrorWidget;
class ZvWaitingSpinnerWidget;
} // namespace ZvWidgets

// The widgets of the update dialog.
struct UiZvUpgrade
{
    ZvWidgets::ZvWaitingSpinnerWidget* spinner = nullptr;
    QLabel* checkingLabel = nullptr;
    QLabel* latestLabel = nullptr;
    QLabel* failedLabel = nullptr;
    QLabel* failedTipLabel = nullptr;
    QTextEdit* updateEdit = nullptr;
    QPushButton* cancelButton = nullptr;
    QPushButton* okButton = nullptr;
    QLabel* progressLabel = nullptr;
    QProgressBar* progressBar = nullptr;
    QStackedWidget* pageStack = nullptr;
    QStackedWidget* buttonStack = nullptr;

    void setupUi(ZvWidgets::ZvDialog* dialog, QWidget* content);
};

// The modal update dialog: checking, latest version, failure and offer pages. The Update
// button opens the offer's web address; it never downloads or installs anything itself. For
// a forced offer, closing or cancelling the dialog quits the application.
class ZVCORE_EXPORT ZvUpgrade : public ZvWidgets::ZvDialog
{
    Q_OBJECT
public:
    enum UpgradeState {
        kState_Checking = 0,
        kState_Latest = 1,
        kState_Failed = 2,
        kState_Offer = 3,
    };
    Q_ENUM(UpgradeState)

    explicit ZvUpgrade(QWidget* parent = nullptr);
    ~ZvUpgrade() override;

    // Shows a due offer (pop-up or forced) at once; otherwise shows the checking page and
    // starts a check 100 ms later.
    void StartCheckUpdate(const QJsonObject& config);
    void SetUpgradeState(int state);
    void ShowTipWidget(const QString& text, bool enabled);

    // The release notes as the offer page shows them; version and notes are escaped.
    static QString formatContent(const QString& version, const QString& description);

    int UpdateType() const { return m_updateType; }
    QString Url() const { return m_url; }
    const UiZvUpgrade& ui() const { return m_ui; }

public slots:
    void reject() override;

private slots:
    void SlotClickedUpgrade();
    void SlotCheckUpgradeResult(int nResultCode, QJsonObject objData);
    void SlotUpgradeProgress(qint64 bytesReceived, qint64 bytesTotal, QString strSpeed);
    void SlotDownloadFinished(bool bSuccess, QString strFile);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    UiZvUpgrade m_ui;
    ZvWidgets::ZvErrorWidget* m_tipWidget = nullptr;
    int m_updateType = 0;
    QString m_url;
    QString m_md5;
};
