#pragma once

#include "zvcore_global.h"

#include "ZvDialog.h"
#include "ZvFeedbackHelper.h"

class QLabel;
class QPlainTextEdit;

namespace ZvWidgets {
class ZvClearEdit;
class ZvErrorWidget;
class ZvGifButton;
} // namespace ZvWidgets

// The widgets of the feedback form.
struct UiZvFeedback
{
    QLabel* qqLabel = nullptr;
    QLabel* helpIcon = nullptr;
    QLabel* supportLabel = nullptr;
    QPlainTextEdit* descriptionEdit = nullptr;
    ZvWidgets::ZvClearEdit* contactEdit = nullptr;
    ZvWidgets::ZvGifButton* submitButton = nullptr;

    void setupUi(ZvWidgets::ZvDialog* dialog, QWidget* content);
};

// The feedback form: a free text and a contact, sent as one signed request; the outcome shows
// as a tip, or as a success box after which the form closes.
class ZVCORE_EXPORT ZvFeedback : public ZvWidgets::ZvDialog
{
    Q_OBJECT
public:
    explicit ZvFeedback(QWidget* parent = nullptr);
    ~ZvFeedback() override;

    const UiZvFeedback& ui() const { return m_ui; }
    ZvWidgets::ZvErrorWidget* tipWidget() const { return m_tipWidget; }
    ZvFeedbackHelper* helper() { return &m_helper; }

private slots:
    void SlotClickedSubmit();
    void SlotClickedQQ(QString link);
    void SlotClickedSupport(QString link);
    void SlotSendEmailFinished(int nResultCode);
    void SlotPostDataFinished(int nResultCode);

private:
    void InitInfo();
    void InitConnect();
    // At the field it is about, or at the top of the form for the whole request.
    void ShowTipWidget(const QString& text, int code, QWidget* field = nullptr);
    void OnPostDataSuccess();
    void OnSendEmailSuccess();

    UiZvFeedback m_ui;
    ZvFeedbackHelper m_helper;
    ZvWidgets::ZvErrorWidget* m_tipWidget = nullptr;
};
