#pragma once

#include "zvwidgets_global.h"

#include <QIntValidator>
#include <QKeySequence>
#include <QLineEdit>
#include <QTime>

class QPushButton;

namespace ZvWidgets {

// True when the sequence holds modifiers only (its portable text is empty).
ZVWIDGETS_EXPORT bool isOnlyContainsModifiers(const QKeySequence& sequence);

// A line edit with a clear button at its right edge, shown while the text holds more than
// white space.
class ZVWIDGETS_EXPORT ZvClearEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit ZvClearEdit(QWidget* parent = nullptr);

private:
    void InitView();
    void InitConnect();

    QPushButton* m_clearButton = nullptr;
};

// Masked input with a checkable eye button that shows the text while checked.
class ZVWIDGETS_EXPORT ZvPasswordEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit ZvPasswordEdit(QWidget* parent = nullptr);

private:
    void InitView();
};

// A line edit with a browse button; the edit opens no dialog, its owner does on the signal.
class ZVWIDGETS_EXPORT ZvPathEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit ZvPathEdit(QWidget* parent = nullptr);

signals:
    void SignalClickedBrowse();

private:
    void InitView();

    QPushButton* m_browseButton = nullptr;
};

// Captures one key combination. While keys are down the edit shows what is held; on release
// a combination that parses (and is more than modifiers) is kept, anything else is reverted
// to the last kept one.
class ZVWIDGETS_EXPORT ZvShortcutEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit ZvShortcutEdit(QWidget* parent = nullptr);
    ~ZvShortcutEdit() override;

    void SetKeySequence(const QKeySequence& sequence);
    QKeySequence keySequence() const { return m_sequence; }
    // The kept sequence in native text, the same text the edit shows for it.
    QString portableText() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    QKeySequence m_sequence;
};

// Rejects numbers outside bottom..top while typing and lifts a too-small value to the bottom.
class ZVWIDGETS_EXPORT ZvIntValidator : public QIntValidator
{
    Q_OBJECT
public:
    explicit ZvIntValidator(QObject* parent = nullptr);
    ZvIntValidator(int bottom, int top, QObject* parent = nullptr);

    QValidator::State validate(QString& text, int& pos) const override;
    void fixup(QString& text) const override;
};

// A time shown as "hh:mm:ss" with up and down buttons that step it by one second between a
// minimum and a maximum. Steps never wrap across midnight. Unless the box is read-only, the
// time can also be typed ("1:30", "01:02:03", taken on Return or when the box loses focus,
// held inside the bounds; Escape brings the shown time back) and stepped with the Up and Down
// keys and the mouse wheel.
class ZVWIDGETS_EXPORT ZvTimeBox : public QLineEdit
{
    Q_OBJECT
public:
    explicit ZvTimeBox(QWidget* parent = nullptr);

    void setTime(const QTime& time);
    QTime getTime() const { return m_time; }
    QTime getMinimumTime() const { return m_minimum; }
    QTime getMaximumTime() const { return m_maximum; }
    void setMinimumTime(const QTime& time);
    void setMaximumTime(const QTime& time);
    // Shows (true) or hides (false) both step buttons.
    void setButtonEnabled(bool enabled);

    // The time a typed text stands for: one to three numbers separated by colons, the last
    // counting seconds, the one before minutes, the first hours. Null when the text is none.
    static QTime parseTime(const QString& text);

signals:
    void timeChanged(const QTime&);

public slots:
    void SlotClickedUp();
    void SlotClickedDown();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private slots:
    void SlotEditingFinished();

private:
    void InitView();
    void InitConnect();
    // Takes a typed text that differs from the shown time; true when the time changed.
    bool CommitText();
    void Step(int seconds);

    QPushButton* m_upButton = nullptr;
    QPushButton* m_downButton = nullptr;
    QTime m_time;
    QTime m_minimum;
    QTime m_maximum;
    int m_wheelRest = 0; // angle delta not yet turned into a step
};

} // namespace ZvWidgets
