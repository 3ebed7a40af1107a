/*
 * Provides modal message boxes in two ways: as objects that are constructed, adjusted through
 * setters and run with exec(), or through static calls that create, run and delete a box in one
 * step. The static calls block until the box closes and take the mask's target separately from the
 * parent.
 */
#pragma once

#include "ZvDialog.h"
#include "zvwidgets_global.h"

class QLabel;
class QPushButton;

namespace ZvWidgets {

// The modal message box: title bar, icon, text, tip and up to three buttons. exec() and the
// static functions return the MessageCode of the button that closed it.
class ZVWIDGETS_EXPORT ZvMessageBox : public ZvDialog
{
    Q_OBJECT
public:
    // Rejected has the value of QDialog::Rejected, so a dismissed box and this code agree.
    // Left_Button has the value of QDialog::Accepted (1), so results must be compared with these
    // names and not tested for Accepted.
    enum MessageCode {
        Rejected = 0,
        Left_Button = 1,
        Middle_Button = 2,
        Right_Button = 3,
    };
    Q_ENUM(MessageCode)

    enum MessageIcon {
        Icon_Info = 0,
        Icon_Warn = 1,
        Icon_Ask = 2,
        Icon_Failed = 3,
        Icon_OK = 4,
    };
    Q_ENUM(MessageIcon)

    explicit ZvMessageBox(QWidget* parent = nullptr);
    ZvMessageBox(bool installAgent, QWidget* parent);
    ZvMessageBox(bool installAgent, QWidget* parent, const QString& title, const QString& text,
                 const QString& tip, int buttons, MessageIcon icon);
    ZvMessageBox(bool installAgent, QWidget* parent, const QString& title, const QString& text,
                 const QString& tip, const QString& leftText, const QString& middleText,
                 const QString& rightText, MessageIcon icon);
    ~ZvMessageBox() override;

    void SetTitle(const QString& title);
    void SetText(const QString& text);
    void SetTip(const QString& tip);
    void SetBoxWidth(int width);
    // Buttons by QMessageBox::StandardButton flags: No and Cancel on the left, Yes and Ok on
    // the right.
    void SetButton(int buttons);
    // An empty text hides the button at that position.
    void SetButtonText(const QString& left, const QString& middle, const QString& right);
    void SetMessageIcon(MessageIcon icon);

    void LayoutMacOS();
    void LayoutWindows();

    static int information(QWidget* parent, QWidget* maskTarget, const QString& title,
                           const QString& text, const QString& tip, int buttons);
    static int warning(QWidget* parent, QWidget* maskTarget, const QString& title,
                       const QString& text, const QString& tip, int buttons);
    static int critical(QWidget* parent, QWidget* maskTarget, const QString& title,
                        const QString& text, const QString& tip, int buttons);
    static int positive(QWidget* parent, QWidget* maskTarget, const QString& title,
                        const QString& text, const QString& tip, int buttons);
    static int question(QWidget* parent, QWidget* maskTarget, const QString& title,
                        const QString& text, const QString& tip, const QString& leftText,
                        const QString& middleText, const QString& rightText, MessageIcon icon);

    // Build() runs these from the constructors. Calling InitConnect() again would connect each
    // button a second time.
    void InitView();
    void InitVariable();
    void InitConnect();

private:
    void Build();
    void OnButton(MessageCode code);
    // Deletes the box after it closes, so the box must be on the heap.
    static int RunBox(ZvMessageBox* box, QWidget* maskTarget);
    static int ShowStandard(QWidget* parent, QWidget* maskTarget, const QString& title,
                            const QString& text, const QString& tip, int buttons, MessageIcon icon);

    // Created in LayoutMacOS() with the box as their parent, so Qt deletes them with it.
    QLabel* m_iconLabel = nullptr;
    QLabel* m_textLabel = nullptr;
    QLabel* m_tipLabel = nullptr;
    QPushButton* m_leftButton = nullptr;
    QPushButton* m_middleButton = nullptr;
    QPushButton* m_rightButton = nullptr;
    MessageCode m_code = Rejected;
};

} // namespace ZvWidgets
