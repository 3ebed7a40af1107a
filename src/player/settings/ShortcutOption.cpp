/*
 * Shows one editable row per shortcut, loads the rows from a map and reads them back as portable
 * key texts. GetListItem fixes the row numbers, which index the keys, edits, labels, row texts and
 * accepted shortcuts alike. While a field changes, SlotEditChanged refuses a shortcut that another
 * row already shows; when editing ends, SlotEditFinished offers the global shortcuts to the
 * registration function. m_accepted holds what a row falls back to after a refusal.
 * SetRegisterGlobalShortcut has to come before SetOption, because loading already registers the
 * global shortcuts.
 */
#include "ShortcutOption.h"

#include "ZvLineEdits.h"
#include "ZvTipWidget.h"
#include "ZvWidgetUtils.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QKeySequence>
#include <QLabel>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

QString Tr(const char* text)
{
    return QApplication::translate("MainTranslate", text);
}

// One text per key, in the order of GetListItem. The conflict message uses these texts too,
// through the row labels.
const char* const kRowTexts[] = {"Play/Pause",  "Fast Forward",      "Fast Backward", "Next",
                                 "Previous",    "Volume Up",         "Volume Down",   "Full Screen",
                                 "Pin Window on Top", "Take Snapshot", "Subtitle Overlay",
                                 "Toggle Subtitle Overlay"};
// Rows 0 to 9 go into the playback panel and the remaining rows, 10 and 11, into the subtitle
// panel. A new key placed before the subtitle keys has to raise this number.
constexpr int kWindowRows = 10;

QKeySequence ParseNative(const QString& text)
{
    return QKeySequence::fromString(text, QKeySequence::NativeText);
}

// Portable text uses the same key names in any display language, for example "Ctrl+S".
QString Portable(const QKeySequence& sequence)
{
    return sequence.toString(QKeySequence::PortableText);
}

} // namespace

ShortcutOption::ShortcutOption(QWidget* parent)
    : QFrame(parent)
    , m_keys(GetListItem())
{
    // The lists get their full size first, because InitView stores each widget by its row number.
    m_edits.resize(m_keys.size());
    m_labels.resize(m_keys.size());
    m_accepted.resize(m_keys.size());
    InitView();
    UpdateText();
}

ShortcutOption::~ShortcutOption() = default;

QStringList ShortcutOption::GetListItem()
{
    return {QStringLiteral("start_pause"),   QStringLiteral("play_forward"),  QStringLiteral("play_backward"),
            QStringLiteral("play_next"),     QStringLiteral("play_previous"), QStringLiteral("volume_up"),
            QStringLiteral("volume_down"),   QStringLiteral("full_screen"),   QStringLiteral("window_top"),
            QStringLiteral("capture_screen"), QStringLiteral("subtitle_overlay"),
            QStringLiteral("subtitle_toggle")};
}

// These two shortcuts go through the registration function and need a modifier key; the others are
// only checked against the other rows.
bool ShortcutOption::IsGlobalShortcutKey(const QString& key)
{
    return key == QLatin1String("subtitle_overlay") || key == QLatin1String("subtitle_toggle");
}

void ShortcutOption::InitView()
{
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(12);
    layout->setContentsMargins(16, 24, 16, 24);
    layout->setAlignment(Qt::AlignTop);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("label_title_right"));
    layout->addWidget(m_title);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scroll_area"));
    scroll->setFixedHeight(420);
    scroll->setWidgetResizable(true);
    auto* content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("scroll_content"));
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setSpacing(8);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setAlignment(Qt::AlignTop);
    scroll->setWidget(content);
    layout->addWidget(scroll);

    // Builds one panel for the rows from first up to, but not including, last, and records their
    // widgets in m_labels and m_edits.
    auto makePanel = [&](QLabel** title, int first, int last) {
        auto* panel = new QWidget(content);
        panel->setObjectName(QStringLiteral("panel_right"));
        panel->setAttribute(Qt::WA_StyledBackground, true);
        auto* grid = new QGridLayout(panel);
        grid->setSpacing(8);
        grid->setContentsMargins(12, 12, 12, 12);
        grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        grid->setColumnStretch(1, 1);
        *title = new QLabel(panel);
        (*title)->setObjectName(QStringLiteral("label_text"));
        grid->addWidget(*title, 0, 0, 1, 2);
        // A fixed spacer in column 0 indents the rows by 8 pixels under the title. Column 1 holds
        // the labels and takes the spare width, column 2 the edits.
        grid->addItem(new QSpacerItem(8, 8, QSizePolicy::Fixed, QSizePolicy::Fixed), 1, 0);
        for (int row = first; row < last; ++row) {
            auto* label = new QLabel(panel);
            label->setObjectName(QStringLiteral("label_text"));
            auto* edit = new ZvWidgets::ZvShortcutEdit(panel);
            edit->setObjectName(QStringLiteral("line_edit"));
            edit->setReadOnly(true);
            edit->setFixedSize(160, 28);
            connect(edit, SIGNAL(textChanged(QString)), this, SLOT(SlotEditChanged(QString)));
            connect(edit, SIGNAL(editingFinished()), this, SLOT(SlotEditFinished()));
            // The title occupies grid row 0, so rows count from 1 in each panel: shortcut row 10
            // in the second panel gets 10 - 10 + 1 = 1.
            grid->addWidget(label, row - first + 1, 1);
            grid->addWidget(edit, row - first + 1, 2);
            m_labels[row] = label;
            m_edits[row] = edit;
        }
        contentLayout->addWidget(panel);
    };
    makePanel(&m_playbackTitle, 0, kWindowRows);
    makePanel(&m_subtitleTitle, kWindowRows, m_keys.size());
}

void ShortcutOption::UpdateText()
{
    m_title->setText(Tr("Shortcuts"));
    m_playbackTitle->setText(Tr("Playback"));
    m_subtitleTitle->setText(Tr("Subtitles"));
    for (int row = 0; row < m_labels.size(); ++row)
        m_labels[row]->setText(Tr(kRowTexts[row]));
}

void ShortcutOption::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        UpdateText();
    QFrame::changeEvent(event);
}

void ShortcutOption::SetRegisterGlobalShortcut(const RegisterGlobalShortcutFunc& func)
{
    // Only stores the function. Nothing is registered until SetOption or a finished edit calls
    // ApplyGlobalShortcut.
    m_register = func;
}

// A key missing from the map clears its row.
void ShortcutOption::SetOption(const QVariantMap& option)
{
    for (int row = 0; row < m_keys.size(); ++row) {
        ZvWidgets::ZvShortcutEdit* edit = m_edits[row];
        {
            // Rows are loaded one after another, so a new value may for a moment equal the old
            // value of a later row, for instance when two shortcuts were swapped. With signals on,
            // SlotEditChanged would refuse it as a conflict.
            const QSignalBlocker blocker(edit);
            edit->SetKeySequence(ParseNative(option.value(m_keys[row]).toString()));
            m_accepted[row] = Portable(edit->keySequence());
        }
        // A failure while loading marks the field but shows no message.
        if (IsGlobalShortcutKey(m_keys[row]))
            ApplyGlobalShortcut(row, false);
    }
}

QVariantMap ShortcutOption::GetOption()
{
    QVariantMap map;
    for (int row = 0; row < m_keys.size(); ++row)
        map.insert(m_keys[row], Portable(m_edits[row]->keySequence()));
    return map;
}

// Returns the first other row that shows the same text, or -1. If row 0 shows "Space" and row 1 is
// changed to "Space", the result for row 1 is 0. An empty text does not conflict, so several rows
// may be left unassigned.
int ShortcutOption::IsConflict(int row, const QString& text)
{
    if (row < 0 || row >= m_edits.size() || text.isEmpty())
        return -1;
    for (int other = 0; other < m_edits.size(); ++other) {
        if (other != row && m_edits[other]->text() == text)
            return other;
    }
    return -1;
}

// Finds the row of the field that sent a signal; -1 when the sender is not one of the fields, as
// when a slot is called directly.
int ShortcutOption::RowOf(QObject* sender) const
{
    for (int row = 0; row < m_edits.size(); ++row) {
        if (m_edits[row] == sender)
            return row;
    }
    return -1;
}

void ShortcutOption::SlotEditChanged(const QString& text)
{
    const int row = RowOf(sender());
    if (row < 0)
        return;
    const int other = IsConflict(row, text);
    if (other < 0)
        return;
    ZvWidgets::ZvShortcutEdit* edit = m_edits[row];
    {
        // Setting the text back must not run this check again.
        const QSignalBlocker blocker(edit);
        edit->SetKeySequence(ParseNative(m_accepted[row]));
    }
    // The error mark stays until an edit of this field is finished and accepted.
    ZvWidgets::ZvWidgetUtils::RefreshStyle(edit, "error", true);
    ShowErrWidget(Tr("Shortcut conflicts with [%1], please reassign").arg(m_labels[other]->text()), true, edit);
}

void ShortcutOption::SlotEditFinished()
{
    const int row = RowOf(sender());
    if (row < 0)
        return;
    // Global shortcuts are registered here and not on each text change, so that only a finished
    // entry is tried. Other rows were already checked while changing and just lose their error
    // mark.
    if (IsGlobalShortcutKey(m_keys[row]))
        ApplyGlobalShortcut(row, true);
    else
        ZvWidgets::ZvWidgetUtils::RefreshStyle(m_edits[row], "error", false);
}

// Checks the field's sequence, offers it to the registration function and either keeps it or
// restores the accepted one. Rows with ordinary shortcuts return true untouched, and a row out of
// range returns false.
bool ShortcutOption::ApplyGlobalShortcut(int row, bool showError)
{
    if (row < 0 || row >= m_keys.size())
        return false;
    const QString& key = m_keys[row];
    if (!IsGlobalShortcutKey(key))
        return true;

    ZvWidgets::ZvShortcutEdit* edit = m_edits[row];
    const QKeySequence sequence = edit->keySequence();
    // Only the first key press of the sequence is tested. Ctrl+S passes, while S and Shift+S do
    // not, since Shift is not among the accepted modifiers. An empty sequence is refused as well,
    // so a global shortcut cannot be cleared by the user once one is accepted.
    const bool usable = !sequence.isEmpty()
        && (sequence[0] & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    bool ok = usable;
    // Without a registration function the modifier test alone decides.
    if (usable && m_register)
        ok = m_register(key, Portable(sequence));
    if (ok) {
        m_accepted[row] = Portable(sequence);
        ZvWidgets::ZvWidgetUtils::RefreshStyle(edit, "error", false);
        return true;
    }

    {
        // With signals on, restoring the text would run the conflict check in SlotEditChanged.
        const QSignalBlocker blocker(edit);
        edit->SetKeySequence(ParseNative(m_accepted[row]));
    }
    // Offers the accepted shortcut again after the refusal; the result is not looked at.
    if (m_register)
        m_register(key, m_accepted[row]);
    ZvWidgets::ZvWidgetUtils::RefreshStyle(edit, "error", true);
    if (showError)
        ShowErrWidget(Tr("Shortcut conflict detected"), true, edit);
    return false;
}

// The widget is created on the first call and reused afterwards. Its parent is the window and not
// this page, so the scroll area does not clip it. An empty text hides it, and field is then not
// used.
void ShortcutOption::ShowErrWidget(const QString& text, bool animate, QWidget* field)
{
    if (!m_errorWidget) {
        m_errorWidget = new ZvWidgets::ZvErrorWidget(window());
        m_errorWidget->SetWidgetMaxWidth(480);
        m_errorWidget->SetErrLabelWrap(true);
    }
    if (text.isEmpty()) {
        m_errorWidget->hide();
        return;
    }
    m_errorWidget->SetErrText(text);
    m_errorWidget->PlaceAt(field);
    m_errorWidget->ShowAnimation(animate);
}
