#pragma once

#include "zvwidgets_global.h"

#include <QButtonGroup>
#include <QFrame>
#include <QWidget>

class QAbstractButton;
class QHBoxLayout;
class QLabel;
class QPropertyAnimation;
class QVBoxLayout;

namespace ZvWidgets {

// A horizontal row of checkable tabs with an underline that glides to the chosen one. The
// strip owns no pages: its user switches them on SignalSelectChanged and in its own select.
class ZVWIDGETS_EXPORT ZvFlatTab : public QWidget
{
    Q_OBJECT
public:
    explicit ZvFlatTab(QWidget* parent = nullptr);

    void AddTab(const QString& text);
    // Checks the tab and places the underline at once; emits nothing.
    void SelectTab(int index);
    int CurrentSelect() const;
    void UpdateTabText(int index, const QString& text);
    int TabCount() const;

    QLabel* underline() const { return m_tabLine; }
    // Where the underline belongs under a tab, in the strip's coordinates.
    QRect UnderlineRect(const QAbstractButton* button) const;

signals:
    void SignalSelectChanged(int nIndex);

public slots:
    void SlotUpdateLayout();
    void SlotGroupButtonClicked(QAbstractButton* button);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InitTabLine();

    QHBoxLayout* m_layout = nullptr;
    QButtonGroup m_group;
    QLabel* m_tabLine = nullptr;
    QPropertyAnimation* m_lineAnimation = nullptr;
};

// A vertical list of checkable tabs with an accent bar and a highlight that glide to the
// chosen one.
class ZVWIDGETS_EXPORT ZvFlatVTab : public QFrame
{
    Q_OBJECT
public:
    explicit ZvFlatVTab(QWidget* parent = nullptr);

    void AddTab(const QString& text);
    // Clicks the tab with a 100 ms animated click: the markers glide and the signal comes
    // from the event loop when the click completes.
    void SelectTab(int index);
    int CurrentSelect() const;
    int TabCount() const;

    QLabel* accentBar() const { return m_lineLabel; }
    QLabel* highlight() const { return m_rectLabel; }
    QRect BarRect(const QAbstractButton* button) const;
    QRect HighlightRect(const QAbstractButton* button) const;

signals:
    void SignalSelectChanged(int nIndex);

public slots:
    void SlotGroupButtonClicked(QAbstractButton* button);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void InitTabMorph();

    QVBoxLayout* m_layout = nullptr;
    QButtonGroup m_group;
    QLabel* m_lineLabel = nullptr;
    QPropertyAnimation* m_lineAnimation = nullptr;
    QLabel* m_rectLabel = nullptr;
    QPropertyAnimation* m_rectAnimation = nullptr;
};

} // namespace ZvWidgets
