/*
 * Builds specialised line edits: some place buttons inside the edit through a layout, others
 * change how keys and text are taken. The shortcut edit uses its visible text as working state on
 * key press and parses it back on release. The time box keeps the accepted time apart from the
 * typed text: Return, focus loss and steps go through CommitText(), which clamps and then calls
 * setTime(), the one place that stores the time and emits timeChanged. Buttons, keys and wheel all
 * end in the same two slots, which hold the step limits.
 */
#include "ZvLineEdits.h"

#include "ZvKeyCandidates.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QWheelEvent>

namespace ZvWidgets {

bool isOnlyContainsModifiers(const QKeySequence& sequence)
{
    if (sequence.toString(QKeySequence::PortableText).isEmpty())
        return true;
    // A sequence made from modifier bits alone prints as "Ctrl+" but names no key.
    for (int i = 0; i < sequence.count(); ++i) {
        // Ctrl+S leaves the code of S after masking, Ctrl alone leaves 0.
        if ((sequence[uint(i)] & ~int(Qt::KeyboardModifierMask)) != 0)
            return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
ZvClearEdit::ZvClearEdit(QWidget* parent)
    : QLineEdit(parent)
{
    InitView();
    InitConnect();
}

void ZvClearEdit::InitView()
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 6, 0);
    m_clearButton = new QPushButton(this);
    m_clearButton->setObjectName("edit_button_clear");
    m_clearButton->setFixedSize(20, 20);
    m_clearButton->setFocusPolicy(Qt::NoFocus);
    m_clearButton->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    m_clearButton->setCursor(Qt::PointingHandCursor);
    // A child hidden explicitly stays hidden when the edit is shown. The textChanged handler takes
    // over from there, and it also runs for setText().
    m_clearButton->hide();
    layout->addStretch();
    layout->addWidget(m_clearButton);
}

void ZvClearEdit::InitConnect()
{
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_clearButton->setVisible(!text.trimmed().isEmpty());
    });
    connect(m_clearButton, &QPushButton::clicked, this, &QLineEdit::clear);
}

// ---------------------------------------------------------------------------------------------
ZvPasswordEdit::ZvPasswordEdit(QWidget* parent)
    : QLineEdit(parent)
{
    InitView();
}

void ZvPasswordEdit::InitView()
{
    setEchoMode(QLineEdit::Password);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 0, 12, 0);
    auto* button = new QPushButton(this);
    button->setObjectName("edit_psw_switch");
    button->setCheckable(true);
    // Without focus of its own, the button leaves the cursor in the edit when clicked.
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(16, 16);
    button->setCursor(Qt::PointingHandCursor);
    layout->addStretch();
    layout->addWidget(button);
    connect(button, &QPushButton::toggled, this, [this](bool checked) {
        setEchoMode(checked ? QLineEdit::Normal : QLineEdit::Password);
    });
}

// ---------------------------------------------------------------------------------------------
ZvPathEdit::ZvPathEdit(QWidget* parent)
    : QLineEdit(parent)
{
    InitView();
}

void ZvPathEdit::InitView()
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setAlignment(Qt::AlignRight);
    m_browseButton = new QPushButton(this);
    m_browseButton->setObjectName("button_browse");
    m_browseButton->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    m_browseButton->setFocusPolicy(Qt::NoFocus);
    m_browseButton->setCursor(Qt::PointingHandCursor);
    m_browseButton->setFixedSize(20, 20);
    layout->addWidget(m_browseButton);
    connect(m_browseButton, SIGNAL(clicked()), this, SIGNAL(SignalClickedBrowse()));
}

// ---------------------------------------------------------------------------------------------
ZvShortcutEdit::ZvShortcutEdit(QWidget* parent)
    : QLineEdit(parent)
{
}

ZvShortcutEdit::~ZvShortcutEdit() = default;

void ZvShortcutEdit::SetKeySequence(const QKeySequence& sequence)
{
    m_sequence = sequence;
    setText(m_sequence.toString(QKeySequence::NativeText));
}

QString ZvShortcutEdit::portableText() const
{
    return m_sequence.toString(QKeySequence::NativeText);
}

void ZvShortcutEdit::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const int modifiers = int(event->modifiers());
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
        setText(QKeySequence(modifiers).toString(QKeySequence::NativeText));
        break;
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_Menu:
    case Qt::Key_VolumeDown:
    case Qt::Key_VolumeMute:
    case Qt::Key_VolumeUp:
    case Qt::Key_unknown:
        break;
    default:
        if (modifiers == Qt::NoModifier) {
            setText(QKeySequence(key).toString(QKeySequence::NativeText));
        } else if (modifiers & Qt::ShiftModifier) {
            // With Shift held the layout may report the shifted symbol; take the candidate
            // that matches what is held, else the layout's first one.
            const QList<int> candidates = Internal::PossibleKeys(event);
            if (candidates.isEmpty())
                return;
            int chosen = candidates.first();
            for (int code : candidates) {
                // The first match in list order wins: either the key with all held modifiers, or,
                // with Shift alone, the bare key, because Shift then only served to produce the
                // symbol and is not shown.
                if (code == (key | modifiers)
                    || (code == key && modifiers == Qt::ShiftModifier)) {
                    chosen = code;
                    break;
                }
            }
            setText(QKeySequence(chosen).toString(QKeySequence::NativeText));
        } else {
            setText(QKeySequence(key | modifiers).toString(QKeySequence::NativeText));
        }
        break;
    }
    QLineEdit::keyPressEvent(event);
}

void ZvShortcutEdit::keyReleaseEvent(QKeyEvent* event)
{
    // The text is the only record of what was pressed. Releasing Ctrl+S key by key parses the same
    // text twice and so keeps the same sequence.
    const QKeySequence shown = QKeySequence::fromString(text(), QKeySequence::NativeText);
    if (!isOnlyContainsModifiers(shown))
        m_sequence = shown;
    else
        setText(m_sequence.toString(QKeySequence::NativeText));
    QLineEdit::keyReleaseEvent(event);
}

// ---------------------------------------------------------------------------------------------
ZvIntValidator::ZvIntValidator(QObject* parent)
    : QIntValidator(parent)
{
}

ZvIntValidator::ZvIntValidator(int bottom, int top, QObject* parent)
    : QIntValidator(bottom, top, parent)
{
}

QValidator::State ZvIntValidator::validate(QString& text, int& pos) const
{
    // toInt() would read an empty text as 0, and with a bottom of 1 the field could then not be
    // cleared.
    if (text.isEmpty())
        return QValidator::Intermediate;
    const int n = text.toInt(nullptr, 10);
    // With a range of 1..59, typing 60 is refused at the keystroke. A text that is no number reads
    // as 0 and, if 0 is in range, is left to the base class.
    if (n > top() || n < bottom())
        return QValidator::Invalid;
    return QIntValidator::validate(text, pos);
}

void ZvIntValidator::fixup(QString& text) const
{
    // Unreadable text counts as 0: with a bottom of 5 an empty field becomes "5", with a bottom of
    // -10 it stays empty. Values above the top are not changed.
    const int n = text.toInt(nullptr, 10);
    if (n < bottom())
        text = QString("%1").arg(bottom());
}

// ---------------------------------------------------------------------------------------------
namespace {

constexpr int kLastSecondOfDay = 24 * 3600 - 1;

QString TimeText(const QTime& time)
{
    return time.isValid() ? time.toString(QStringLiteral("hh:mm:ss")) : QString();
}

} // namespace

ZvTimeBox::ZvTimeBox(QWidget* parent)
    : QLineEdit(parent)
{
    InitView();
    InitConnect();
}

void ZvTimeBox::InitView()
{
    // Up to three colon-separated numbers of at most two digits each.
    const QRegularExpression typed(QStringLiteral("(\\d{1,2}:){0,2}\\d{0,2}"));
    // The last group may be empty, so "1:" is acceptable input; parseTime() reads it as one
    // minute.
    setValidator(new QRegularExpressionValidator(typed, this));
    setMaxLength(8);
    auto* layout = new QGridLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignRight);
    m_upButton = new QPushButton(this);
    m_upButton->setObjectName("button_up");
    m_downButton = new QPushButton(this);
    m_downButton->setObjectName("button_down");
    for (QPushButton* b : {m_upButton, m_downButton}) {
        b->setFixedSize(20, 14);
        b->setFocusPolicy(Qt::NoFocus);
        b->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    }
    layout->addWidget(m_upButton, 0, 0);
    layout->addWidget(m_downButton, 1, 0);
}

void ZvTimeBox::InitConnect()
{
    connect(m_upButton, SIGNAL(clicked()), this, SLOT(SlotClickedUp()));
    connect(m_downButton, SIGNAL(clicked()), this, SLOT(SlotClickedDown()));
    connect(this, SIGNAL(editingFinished()), this, SLOT(SlotEditingFinished()));
}

void ZvTimeBox::setTime(const QTime& time)
{
    // The time is stored before the text changes, so listeners of textChanged already read the new
    // one. The bounds are not applied here, and the signal goes out even for an equal time.
    m_time = time;
    setText(TimeText(time));
    emit timeChanged(m_time);
}

void ZvTimeBox::setMinimumTime(const QTime& time)
{
    // The current time is not moved into the new bound; only later typing and steps respect it.
    m_minimum = time;
}

void ZvTimeBox::setMaximumTime(const QTime& time)
{
    m_maximum = time;
}

void ZvTimeBox::setButtonEnabled(bool enabled)
{
    m_upButton->setVisible(enabled);
    m_downButton->setVisible(enabled);
}

QTime ZvTimeBox::parseTime(const QString& text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char(':'));
    if (parts.size() > 3 || text.trimmed().isEmpty())
        return QTime();
    int seconds = 0;
    for (const QString& part : parts) {
        bool ok = true;
        const int n = part.isEmpty() ? 0 : part.toInt(&ok);
        if (!ok || n < 0)
            return QTime();
        // Each further number multiplies the sum so far by 60: "1:30" gives 1, then 1 * 60 + 30 =
        // 90, and "01:02:03" gives 3723. A number may exceed 59, so "90" also means 00:01:30.
        seconds = seconds * 60 + n;
    }
    // "99:99:99" adds up to 362439, beyond the limit of 86399, and gives a null time.
    if (seconds > kLastSecondOfDay)
        return QTime();
    return QTime(0, 0).addSecs(seconds);
}

bool ZvTimeBox::CommitText()
{
    // Several events may commit the same typing; a text that already matches ends here, so
    // timeChanged is not sent twice.
    if (isReadOnly() || text() == TimeText(m_time))
        return false;
    QTime typed = parseTime(text());
    // A box without a time goes back to its empty text: typing cannot supply the first time,
    // setTime() has to.
    if (!typed.isValid() || !m_time.isValid()) {
        setText(TimeText(m_time));
        return false;
    }
    if (m_maximum.isValid() && typed > m_maximum)
        typed = m_maximum;
    // Applied last, so the minimum wins if the bounds cross.
    if (m_minimum.isValid() && typed < m_minimum)
        typed = m_minimum;
    if (typed == m_time) {
        setText(TimeText(m_time));
        return false;
    }
    setTime(typed);
    return true;
}

void ZvTimeBox::SlotEditingFinished()
{
    CommitText();
}

void ZvTimeBox::Step(int seconds)
{
    // setText() moves the cursor to the end, so its place is put back after the steps.
    const int cursor = cursorPosition();
    CommitText();
    // Using the slots applies their limits to every second moved; timeChanged goes out once for
    // each.
    for (int i = 0; i < qAbs(seconds); ++i) {
        if (seconds > 0)
            SlotClickedUp();
        else
            SlotClickedDown();
    }
    setCursorPosition(cursor);
}

bool ZvTimeBox::event(QEvent* event)
{
    // Up and Down step the time even where a window binds them to a shortcut.
    if (event->type() == QEvent::ShortcutOverride && !isReadOnly()) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (plain && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            // An accepted override comes back as an ordinary key press, which keyPressEvent()
            // turns into a step.
            event->accept();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void ZvTimeBox::keyPressEvent(QKeyEvent* event)
{
    if (!isReadOnly() && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_Up:
            Step(1);
            return;
        case Qt::Key_Down:
            Step(-1);
            return;
        case Qt::Key_Escape:
            // The first Escape drops the typing; with nothing to drop, the key passes on and can
            // still close a dialog.
            if (text() != TimeText(m_time)) {
                setText(TimeText(m_time));
                return;
            }
            break;
        default:
            break;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void ZvTimeBox::wheelEvent(QWheelEvent* event)
{
    if (isReadOnly() || !isEnabled() || !m_time.isValid()) {
        event->ignore();
        return;
    }
    // A notch is 120; finer wheels add up until a notch is reached.
    m_wheelRest += event->angleDelta().y();
    // The division rounds toward zero: three deltas of 50 make one step and leave 30, while -150
    // makes one step down and leaves -30.
    const int steps = m_wheelRest / 120;
    m_wheelRest -= steps * 120;
    if (steps != 0)
        Step(steps);
    event->accept();
}

void ZvTimeBox::focusOutEvent(QFocusEvent* event)
{
    // The base class may emit editingFinished here; a later CommitText() then finds the text
    // already matching.
    QLineEdit::focusOutEvent(event);
    // A text the line edit did not report as finished is taken as well; a context menu
    // leaves the typing unfinished.
    if (event->reason() != Qt::PopupFocusReason)
        CommitText();
}

// Steps up only once a maximum is set, since a null time compares below every valid one. At
// 23:59:59 the sum is exactly 86400000 ms, which fails the test, so the time stays.
void ZvTimeBox::SlotClickedUp()
{
    // A time typed but not yet taken is the one to step from.
    if (isModified())
        CommitText();
    // The last second of the day is the end: one more would wrap to midnight.
    if (m_time < m_maximum && m_time.isValid()
        && m_time.msecsSinceStartOfDay() + 1000 < 24 * 3600 * 1000)
        setTime(m_time.addSecs(1));
}

void ZvTimeBox::SlotClickedDown()
{
    if (isModified())
        CommitText();
    // With no minimum set, stepping down ends at 00:00:00, where less than a full second is left
    // to take.
    if (m_time > m_minimum && m_time.isValid() && m_time.msecsSinceStartOfDay() >= 1000)
        setTime(m_time.addSecs(-1));
}

} // namespace ZvWidgets
