#pragma once

#include "zvwidgets_global.h"

#include <QColor>
#include <QDialog>
#include <QPointer>

class QLabel;
class QGraphicsDropShadowEffect;

namespace QWK {
class WidgetWindowAgent;
}

namespace ZvWidgets {

class ZvDialogBar;

// Frameless dialog base: a title bar made on demand, an "active" state that follows window
// activation, an optional shadowed content panel and a dimming mask over another widget.
class ZVWIDGETS_EXPORT ZvDialog : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QColor shadowActiveColor READ shadowActiveColor WRITE setShadowActiveColor)
    Q_PROPERTY(QColor shadowDeactiveColor READ shadowDeactiveColor WRITE setShadowDeactiveColor)
public:
    explicit ZvDialog(QWidget* parent = nullptr);
    ZvDialog(bool installAgent, QWidget* parent = nullptr);
    ~ZvDialog() override;

    // Installs the frameless window agent when `install` is true and there is none yet.
    void installWindowAgent(bool install);
    QWK::WidgetWindowAgent* windowAgent() const;

    ZvDialogBar* GetTitleBar();
    QWidget* GetContentWidget();
    QWidget* createContent();

    void ShowMask(QWidget* target, bool withMargin);

    QColor shadowActiveColor() const;
    void setShadowActiveColor(const QColor& color);
    QColor shadowDeactiveColor() const;
    void setShadowDeactiveColor(const QColor& color);

signals:
    void SignalWindowActive(bool active);

public slots:
    void SlotHideMask();

protected:
    bool event(QEvent* event) override;
    bool nativeEvent(const QByteArray& eventType, void* message, long* result) override;

private:
    void RegisterCloseButton();

    ZvDialogBar* m_titleBar = nullptr;
    // The label is a child of the mask target, which may be destroyed first.
    QPointer<QLabel> m_maskLabel;
    QWK::WidgetWindowAgent* m_agent = nullptr;
    QColor m_shadowActiveColor;
    QColor m_shadowDeactiveColor;
};

} // namespace ZvWidgets
