#pragma once

#include <QPushButton>
#include <QString>

class QLabel;

// A media tool's button in the tools pop-up: the tool's picture (drawn by the theme through the
// picture label's object name), its title and a one-line description.
class CToolButton : public QPushButton
{
    Q_OBJECT
public:
    explicit CToolButton(const QString& iconName, QWidget* parent = nullptr);

    // The title and the one-line description as literal text.
    void SetButtonText(const QString& title, const QString& description);

    QLabel* iconLabel() const { return m_icon; }
    QLabel* titleLabel() const { return m_title; }
    QLabel* descriptionLabel() const { return m_description; }

    // A button takes no size from its layout by itself: the card is as large as its picture and
    // texts need (a height the owner fixes stays fixed).
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    void InitView(const QString& iconName);
    void InitConnect();

    QLabel* m_icon = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_description = nullptr;
};
