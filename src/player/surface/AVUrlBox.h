#pragma once

#include "ZvDialog.h"

class QLabel;
class QPushButton;

namespace ZvWidgets {
class ZvClearEdit;
} // namespace ZvWidgets

// Asks for a network URL to open or to add to the playlist; accepted only with a valid URL.
class AVUrlBox : public ZvWidgets::ZvDialog
{
    Q_OBJECT
public:
    explicit AVUrlBox(QWidget* parent = nullptr);

    // The typed URL without white space at either end.
    QString GetInputUrl() const;

public slots:
    void SlotClickedOk();

private:
    void InitView();

    ZvWidgets::ZvClearEdit* m_editUrl = nullptr;
    QLabel* m_labelErr = nullptr;
    QPushButton* m_buttonCancel = nullptr;
    QPushButton* m_buttonOk = nullptr;
};
