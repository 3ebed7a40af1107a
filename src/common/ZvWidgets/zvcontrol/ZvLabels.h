#pragma once

#include "zvwidgets_global.h"

#include <QCheckBox>
#include <QLabel>

namespace ZvWidgets {

// A check box whose text wraps to the width it is given.
class ZVWIDGETS_EXPORT ZvCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    explicit ZvCheckBox(const QString& text, QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;
    // Greedy word wrap of the text to the given pixel width.
    void wrapLines(int width);

protected:
    void resizeEvent(QResizeEvent* event) override;
};

// A label that paints its (plain) text on one line, elided at the right to its width.
class ZVWIDGETS_EXPORT ZvElidedLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ZvElidedLabel(QWidget* parent = nullptr, Qt::WindowFlags f = Qt::WindowFlags());
    explicit ZvElidedLabel(const QString& text, QWidget* parent = nullptr,
                           Qt::WindowFlags f = Qt::WindowFlags());

    // Whether the last paint cut the text.
    bool isElided() const { return m_elided; }
    QString elidedText() const { return m_elidedText; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Init();

    QString m_cachedText;
    QString m_elidedText;
    int m_cachedWidth = 1;
    bool m_elided = false;
};

// A label with a clicked() signal on mouse press.
class ZVWIDGETS_EXPORT ZvLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ZvLabel(QWidget* parent = nullptr);

signals:
    void clicked();

public slots:
    void slotClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// A check box with a small badge "label_dot" in its top-right corner.
class ZVWIDGETS_EXPORT ZvDotCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    explicit ZvDotCheckBox(QWidget* parent = nullptr);
    void SetDotVisible(bool visible);
    bool IsDotVisible() const;

private:
    void InitView();
    QLabel* m_dot = nullptr;
};

// A label with a badge "label_dot" in its top-right corner.
class ZVWIDGETS_EXPORT ZvDotLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ZvDotLabel(QWidget* parent = nullptr);
    void SetDotVisible(bool visible);
    bool IsDotVisible() const;

private:
    void InitView();
    QLabel* m_dot = nullptr;
};

} // namespace ZvWidgets
