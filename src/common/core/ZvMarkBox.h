#pragma once

#include "zvcore_global.h"

#include "ZvDialog.h"

class QCheckBox;
class QLabel;
class QPushButton;

// A modal confirmation box with a "don't ask again" check box. exec() gives 1 for the cancel
// button, 2 for the OK button and 0 when the box is closed another way. The caller stores the
// choice under a key of <CacheDir>/setting/check.ini with SetMark and reads it with IsMarked.
class ZVCORE_EXPORT ZvMarkBox : public ZvWidgets::ZvDialog
{
    Q_OBJECT
public:
    ZvMarkBox(bool useAgent, QWidget* parent);
    ZvMarkBox(bool useAgent, QWidget* parent, const QString& title, const QString& text,
              const QString& markText, const QString& cancelText, const QString& okText);

    bool IsMarked() const;
    int ResultCode() const { return m_code; }

    static bool IsMarked(const QString& key);
    static void SetMark(const QString& key, bool marked);
    // The file the choices live in.
    static QString CheckFilePath();

    void LayoutMacOS();
    void LayoutWindows();

private:
    void InitView();
    void InitConnect();
    void InitVariable();
    void CreateWidgets();

    QLabel* m_iconLabel = nullptr;
    QLabel* m_textLabel = nullptr;
    QCheckBox* m_markCheck = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_okButton = nullptr;
    int m_code = 0;
};
