/*
 * Builds preference pages out of Qt widgets and moves values between those widgets and
 * QVariantMaps. The SettingPage helpers supply the shared look: page layout, panels, row labels,
 * switches and combo boxes. A page's constructor runs InitView to create the controls and then
 * UpdateText to fill in the translated texts; a language change runs UpdateText again. The caller
 * passes stored values to SetOption, the user changes the controls, and GetOption reads them back.
 * The display language, the default-player state and the snapshot folder travel outside these
 * maps, through calls of their own.
 */
#include "SettingOptions.h"

#include "SettingAssoc.h"
#include "ZvWidgetUtils.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include "ZvFileDialog.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// The lookup happens at the time of the call, so calling again after a language change gives the
// new text. A text without a translation comes back as it was passed in.
QString Tr(const char* text)
{
    return QApplication::translate("MainTranslate", text);
}

} // namespace

namespace SettingPage {

// The title label is created empty and handed back through title, which must not be null; the
// page's UpdateText gives it its text. Alignment to the top keeps the panels together when the
// page is taller than its content.
QVBoxLayout* CreatePageLayout(QFrame* page, QLabel** title)
{
    auto* layout = new QVBoxLayout(page);
    layout->setSpacing(12);
    layout->setContentsMargins(16, 24, 16, 24);
    layout->setAlignment(Qt::AlignTop);
    *title = new QLabel(page);
    (*title)->setObjectName(QStringLiteral("label_title_right"));
    layout->addWidget(*title);
    return layout;
}

// Panels stack down the page in the order of the calls. The caller places its rows in the returned
// grid, which belongs to the panel.
QGridLayout* CreatePanel(QFrame* page, QVBoxLayout* layout)
{
    auto* panel = new QWidget(page);
    panel->setObjectName(QStringLiteral("panel_right"));
    // Has the background drawn through the style, so that a style sheet rule for panel_right can
    // fill it.
    panel->setAttribute(Qt::WA_StyledBackground, true);
    auto* grid = new QGridLayout(panel);
    grid->setSpacing(12);
    grid->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(panel);
    return grid;
}

QLabel* CreateRowLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("label_text"));
    return label;
}

// Being checkable, the button flips its own state before clicked is emitted, so a slot that reads
// isChecked sees the state the user asked for.
QPushButton* CreateSwitch(QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QStringLiteral("button_switch"));
    button->setCheckable(true);
    button->setFixedSize(32, 20);
    button->setCursor(Qt::PointingHandCursor);
    // The layout then works with the exact 32 x 20 rectangle instead of one adjusted by the
    // platform style.
    button->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    return button;
}

QComboBox* CreateCombo(QWidget* parent, int width)
{
    auto* combo = new QComboBox(parent);
    combo->setFixedSize(width, 28);
    // With a styled delegate the popup's items follow the style sheet. The combo box is the
    // delegate's parent, so the delegate is deleted with it.
    combo->setItemDelegate(new QStyledItemDelegate(combo));
    return combo;
}

QString CaptureFolderFor(const QString& chosen, const QString& productName)
{
    // Without this test an empty product name would equal the empty last component of a folder
    // such as "/", and the folder would count as the product's own.
    if (chosen.isEmpty() || productName.isEmpty())
        return chosen;
    QString path = chosen;
    // The last path component; a trailing separator leaves it empty (the root folder).
    const QString last = path.section(QLatin1Char('/'), -1);
    // With the product name "Foo", "/home/u/foo" ends in "foo", which matches and leads to
    // "/home/u/foo/Screenshots". "/home/u/Pictures" does not match and is returned as chosen.
    if (last.compare(productName, Qt::CaseInsensitive) != 0)
        return chosen;
    return last.isEmpty() ? path + QStringLiteral("Screenshots") : path + QStringLiteral("/Screenshots");
}

} // namespace SettingPage

using namespace SettingPage;

// ---------------------------------------------------------------------------------------------
// General

GeneralOption::GeneralOption(QWidget* parent)
    : QFrame(parent)
{
    // The order matters: InitConnect and UpdateText use the widgets through the pointers that
    // InitView sets.
    InitView();
    InitConnect();
    UpdateText();
}

// The position of a key in m_keys is the row number shared by m_labels, m_switches and the texts
// in UpdateText. Rows 0 to 3 go into the first panel and rows 4 and 5 into the second, so adding
// or moving a key means adjusting these ranges and the text table together.
void GeneralOption::InitView()
{
    QVBoxLayout* layout = CreatePageLayout(this, &m_title);
    m_keys = QStringList{QStringLiteral("auto_run"), QStringLiteral("remember_spot"), QStringLiteral("window_float"),
              QStringLiteral("exit_program"), QStringLiteral("clear_record"), QStringLiteral("remember_size")};
    // The page is only the first parent of these widgets: adding them to a panel's grid makes the
    // panel their parent.
    for (int i = 0; i < m_keys.size(); ++i) {
        m_labels.append(CreateRowLabel(this));
        m_switches.append(CreateSwitch(this));
    }

    QGridLayout* first = CreatePanel(this, layout);
    for (int row = 0; row < 4; ++row) {
        first->addWidget(m_labels[row], row, 0);
        first->addWidget(m_switches[row], row, 1, Qt::AlignRight);
    }
    // Starting at login has no working form here: the row stays hidden and keeps its value.
    m_labels[0]->hide();
    m_switches[0]->hide();

    QGridLayout* second = CreatePanel(this, layout);
    m_quitHeading = CreateRowLabel(this);
    // The heading takes grid row 0 across both columns, so the switches below start at row 1: key
    // 4 lands in row 4 - 3 = 1 and key 5 in row 2.
    second->addWidget(m_quitHeading, 0, 0, 1, 2);
    for (int i = 4; i < 6; ++i) {
        second->addWidget(m_labels[i], i - 3, 0);
        second->addWidget(m_switches[i], i - 3, 1, Qt::AlignRight);
    }

    QGridLayout* third = CreatePanel(this, layout);
    m_languageLabel = CreateRowLabel(this);
    // The list stays empty until SetLanguageList fills it.
    m_languageCombo = CreateCombo(this);
    third->addWidget(m_languageLabel, 0, 0);
    third->addWidget(m_languageCombo, 0, 1, Qt::AlignRight);

    QGridLayout* fourth = CreatePanel(this, layout);
    m_defaultLabel = CreateRowLabel(this);
    m_defaultSwitch = CreateSwitch(this);
    m_assocLink = new QLabel(this);
    m_assocLink->setObjectName(QStringLiteral("label_link"));
    m_assocLink->setTextFormat(Qt::RichText);
    // Makes the link clickable with the mouse. The label does not open links itself by default; it
    // emits linkActivated, which InitConnect passes on.
    m_assocLink->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    m_assocLink->setCursor(Qt::PointingHandCursor);
    fourth->addWidget(m_defaultLabel, 0, 0);
    fourth->addWidget(m_defaultSwitch, 0, 1, Qt::AlignRight);
    fourth->addWidget(m_assocLink, 1, 0, 1, 2);
}

void GeneralOption::InitConnect()
{
    // One signal is chained to another. The link's target text is dropped, because
    // SignalClickedAssoc takes no argument.
    connect(m_assocLink, SIGNAL(linkActivated(QString)), this, SIGNAL(SignalClickedAssoc()));
    // Uses clicked rather than toggled: clicked comes from a user action, while setChecked does
    // not emit it. SetOption and the slot itself can therefore set the switch without starting
    // another change of the default player.
    connect(m_defaultSwitch, SIGNAL(clicked()), this, SLOT(SlotClickedDefault()));
}

void GeneralOption::UpdateText()
{
    m_title->setText(Tr("General"));
    // The order must match m_keys, since each text is picked by its row number.
    const char* texts[] = {"Launch player automatically at startup",
                           "Resume playback from last position when opening a media",
                           "Auto-hide top and bottom toolbars in Normal window",
                           "Quit program when window is closed",
                           "Clear your Playlist records",
                           "Remember the size and the position of the window"};
    for (int i = 0; i < m_labels.size(); ++i)
        m_labels[i]->setText(Tr(texts[i]));
    m_quitHeading->setText(Tr("When quit the program"));
    m_languageLabel->setText(Tr("Display Language"));
    m_defaultLabel->setText(Tr("Set as your default media player"));
    // The translation is escaped so that a character such as & or < in it is shown as text and not
    // read as markup. The href value only makes the text a link; nothing reads it.
    m_assocLink->setText(QStringLiteral("<a style='color: #0A7CFE;' href=key>%1</a>")
                             .arg(Tr("File Association Settings").toHtmlEscaped()));
}

// Qt sends LanguageChange when a translator is installed or removed, so an open page switches
// language without being rebuilt. The controls keep their values.
void GeneralOption::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        UpdateText();
    QFrame::changeEvent(event);
}

// A key missing from the map gives an invalid QVariant, which toBool turns into false, so its
// switch goes off. Stored texts work as well: "false", "0" and an empty text mean off, other texts
// mean on.
void GeneralOption::SetOption(const QVariantMap& option)
{
    for (int i = 0; i < m_keys.size(); ++i)
        m_switches[i]->setChecked(option.value(m_keys[i]).toBool());
    // This state is not a stored preference; it is asked for afresh each time the page is loaded.
    m_defaultSwitch->setChecked(SettingAssoc::IsDefaultPlayer(this));
}

// Returns just the switches in m_keys. The language is read through GetSelectedLanguage, and the
// default-player switch is left out because it acts as soon as it is clicked.
QVariantMap GeneralOption::GetOption()
{
    QVariantMap map;
    for (int i = 0; i < m_keys.size(); ++i)
        map.insert(m_keys[i], m_switches[i]->isChecked());
    return map;
}

// The visible text is show_name, while name is kept as the item's data and identifies the language
// in the two methods below. Entries are appended, so a second call adds to the existing list. The
// first entry added to an empty list becomes the current one.
void GeneralOption::SetLanguageList(const QList<QVariantMap>& languages)
{
    for (const QVariantMap& language : languages)
        m_languageCombo->addItem(language.value(QStringLiteral("show_name")).toString(),
                                 language.value(QStringLiteral("name")).toString());
}

// Looks for the item whose data equals name. An unknown name leaves the current choice as it is,
// so the list has to be filled first.
void GeneralOption::SetSelectedLanguage(const QString& name)
{
    for (int i = 0; i < m_languageCombo->count(); ++i) {
        if (m_languageCombo->itemData(i).toString() == name) {
            // Signals are held back so that listeners do not take this for a choice by the user.
            // The earlier blocking state is restored afterwards, in case the caller had already
            // blocked them.
            const bool blocked = m_languageCombo->blockSignals(true);
            m_languageCombo->setCurrentIndex(i);
            m_languageCombo->blockSignals(blocked);
            return;
        }
    }
}

// Gives the language's name and not its visible text; the result is empty while the list is empty.
QString GeneralOption::GetSelectedLanguage()
{
    return m_languageCombo->currentData().toString();
}

void GeneralOption::SlotClickedDefault()
{
    // The click has already flipped the switch, so isChecked is the wanted state: true asks to
    // become the default player, false asks to give that up.
    const QString failure = SettingAssoc::SetDefaultPlayer(this, m_defaultSwitch->isChecked());
    // The switch shows what the desktop confirmed, not what was asked.
    m_defaultSwitch->setChecked(SettingAssoc::IsDefaultPlayer(this));
    SettingAssoc::ShowToast(this, failure);
}

// ---------------------------------------------------------------------------------------------
// Playback

PlayOption::PlayOption(QWidget* parent)
    : QFrame(parent)
{
    // InitView comes first because UpdateText renames combo box items that must already exist.
    InitView();
    UpdateText();
}

void PlayOption::InitView()
{
    QVBoxLayout* layout = CreatePageLayout(this, &m_title);

    QGridLayout* first = CreatePanel(this, layout);
    m_forwardLabel = CreateRowLabel(this);
    m_forwardCombo = CreateCombo(this);
    m_backwardLabel = CreateRowLabel(this);
    m_backwardCombo = CreateCombo(this);
    // Each item carries its seconds twice: as the text "5s", which SetOption searches for, and as
    // the number 5, which GetOption returns. The text is not translated, so the search works in
    // any language.
    for (int seconds : {5, 10, 15, 30}) {
        m_forwardCombo->addItem(QStringLiteral("%1s").arg(seconds), seconds);
        m_backwardCombo->addItem(QStringLiteral("%1s").arg(seconds), seconds);
    }
    first->addWidget(m_forwardLabel, 0, 0);
    first->addWidget(m_forwardCombo, 0, 1, Qt::AlignRight);
    first->addWidget(m_backwardLabel, 1, 0);
    first->addWidget(m_backwardCombo, 1, 1, Qt::AlignRight);

    QGridLayout* second = CreatePanel(this, layout);
    m_suitLabel = CreateRowLabel(this);
    m_suitCombo = CreateCombo(this);
    // Three empty items reserve the indexes 0 to 2, which are the stored suit_type values.
    // UpdateText names them.
    for (int i = 0; i < 3; ++i)
        m_suitCombo->addItem(QString());
    second->addWidget(m_suitLabel, 0, 0);
    second->addWidget(m_suitCombo, 0, 1, Qt::AlignRight);

    QGridLayout* third = CreatePanel(this, layout);
    m_pauseLabel = CreateRowLabel(this);
    m_pauseSwitch = CreateSwitch(this);
    third->addWidget(m_pauseLabel, 0, 0);
    third->addWidget(m_pauseSwitch, 0, 1, Qt::AlignRight);
}

void PlayOption::UpdateText()
{
    m_title->setText(Tr("Playback"));
    m_forwardLabel->setText(Tr("Fast Forward Once"));
    m_backwardLabel->setText(Tr("Fast Backward Once"));
    m_suitLabel->setText(Tr("When playing videos"));
    // Renaming items in place keeps the selected index, so a language change does not lose the
    // user's choice. The order of these texts fixes what each stored suit_type means.
    m_suitCombo->setItemText(0, Tr("Video fits window"));
    m_suitCombo->setItemText(1, Tr("Window fits video"));
    m_suitCombo->setItemText(2, Tr("Play in fullscreen automatically"));
    m_pauseLabel->setText(Tr("Pause playback the video when minimizing the window"));
}

void PlayOption::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        UpdateText();
    QFrame::changeEvent(event);
}

void PlayOption::SetOption(const QVariantMap& option)
{
    // A stored "10" becomes the number 10 and then the text "10s", which selects the second item.
    // The match is on the whole text, so "5s" does not hit "15s". A value outside the list, such
    // as 7, finds nothing and leaves the current choice, which GetOption will then return.
    auto selectStep = [](QComboBox* combo, const QVariant& value) {
        const int index = combo->findText(QStringLiteral("%1s").arg(value.toInt()));
        if (index >= 0)
            combo->setCurrentIndex(index);
    };
    selectStep(m_forwardCombo, option.value(QStringLiteral("play_forward")));
    selectStep(m_backwardCombo, option.value(QStringLiteral("play_backward")));
    const int suit = option.value(QStringLiteral("suit_type")).toInt();
    // Values outside the list are ignored. Passing -1 on would clear the selection, and GetOption
    // would hand -1 back.
    if (suit >= 0 && suit <= 2)
        m_suitCombo->setCurrentIndex(suit);
    m_pauseSwitch->setChecked(option.value(QStringLiteral("play_pause")).toBool());
}

QVariantMap PlayOption::GetOption()
{
    QVariantMap map;
    // The step is returned as a number of seconds, not as a list index; suit_type below is an
    // index.
    map.insert(QStringLiteral("play_forward"), m_forwardCombo->currentData().toInt());
    map.insert(QStringLiteral("play_backward"), m_backwardCombo->currentData().toInt());
    map.insert(QStringLiteral("suit_type"), m_suitCombo->currentIndex());
    map.insert(QStringLiteral("play_pause"), m_pauseSwitch->isChecked());
    return map;
}

// ---------------------------------------------------------------------------------------------
// Snapshot

CaptureOption::CaptureOption(QWidget* parent)
    : QFrame(parent)
{
    InitView();
    UpdateText();
}

void CaptureOption::InitView()
{
    QVBoxLayout* layout = CreatePageLayout(this, &m_title);
    QGridLayout* grid = CreatePanel(this, layout);

    // The row layout has no owner until grid->addLayout takes it in, which also moves its widgets
    // to the panel.
    auto* pathRow = new QHBoxLayout;
    pathRow->setSpacing(6);
    pathRow->setContentsMargins(0, 0, 0, 0);
    m_pathLabel = CreateRowLabel(this);
    m_pathEdit = new QLineEdit(this);
    m_pathEdit->setObjectName(QStringLiteral("line_edit"));
    // The path can be copied but not typed, so it changes only through SetOutputPath or the folder
    // chooser.
    m_pathEdit->setReadOnly(true);
    m_pathEdit->setFixedHeight(28);
    m_pathEdit->setMinimumWidth(216);
    m_changeButton = new QPushButton(this);
    m_changeButton->setObjectName(QStringLiteral("button_cancel"));
    m_changeButton->setFixedSize(72, 28);
    // Clicking the button leaves the keyboard focus where it was.
    m_changeButton->setFocusPolicy(Qt::NoFocus);
    m_changeButton->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    pathRow->addWidget(m_pathLabel);
    pathRow->addStretch();
    pathRow->addWidget(m_pathEdit);
    pathRow->addWidget(m_changeButton);
    grid->addLayout(pathRow, 0, 0);

    auto* formatRow = new QHBoxLayout;
    formatRow->setSpacing(6);
    formatRow->setContentsMargins(0, 0, 0, 0);
    m_formatLabel = CreateRowLabel(this);
    m_formatCombo = CreateCombo(this);
    // The index is what gets stored as image_format, from 0 for PNG to 6 for TIFF. Reordering the
    // names or inserting one in the middle would change the meaning of values already saved.
    for (const char* name : {"PNG", "JPG", "JPEG", "BMP", "WEBP", "TIF", "TIFF"})
        m_formatCombo->addItem(QString::fromLatin1(name));
    formatRow->addWidget(m_formatLabel);
    formatRow->addStretch();
    formatRow->addWidget(m_formatCombo);
    grid->addLayout(formatRow, 1, 0);

    connect(m_changeButton, SIGNAL(clicked()), this, SLOT(SlotSelectPath()));
}

void CaptureOption::UpdateText()
{
    m_title->setText(Tr("Snapshot"));
    m_pathLabel->setText(Tr("Save Path"));
    m_changeButton->setText(Tr("Change"));
    m_formatLabel->setText(Tr("Format"));
}

void CaptureOption::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        UpdateText();
    QFrame::changeEvent(event);
}

void CaptureOption::SetOption(const QVariantMap& option)
{
    const int index = option.value(QStringLiteral("image_format")).toInt();
    // An index outside the list keeps the current format; a missing or unreadable value converts
    // to 0 and selects PNG.
    if (index >= 0 && index < m_formatCombo->count())
        m_formatCombo->setCurrentIndex(index);
}

// The folder is not part of this map; the caller fetches it with GetOutputPath.
QVariantMap CaptureOption::GetOption()
{
    QVariantMap map;
    map.insert(QStringLiteral("image_format"), m_formatCombo->currentIndex());
    return map;
}

// Shows the path as given, with no check that the folder exists.
void CaptureOption::SetOutputPath(const QString& path)
{
    m_pathEdit->setText(path);
}

QString CaptureOption::GetOutputPath()
{
    return m_pathEdit->text();
}

QString CaptureOption::ChooseFolder(const QString& start)
{
    return ZvWidgets::ZvFileDialog::getExistingDirectory(
        this, QCoreApplication::translate("MainTranslate", "Choose the Snapshot Folder"), start);
}

// Changes just the text in the field; the new folder takes effect when the caller reads
// GetOutputPath. An empty answer from the chooser means no choice and keeps the old path.
void CaptureOption::SlotSelectPath()
{
    const QString chosen = ChooseFolder(m_pathEdit->text());
    if (chosen.isEmpty())
        return;
    // If the application has no product_name property the text is empty, and CaptureFolderFor then
    // leaves the folder as chosen.
    const QString product = qApp ? qApp->property("product_name").toString() : QString();
    m_pathEdit->setText(CaptureFolderFor(chosen, product));
}

// ---------------------------------------------------------------------------------------------
// Advanced

AdvancedOption::AdvancedOption(QWidget* parent)
    : QFrame(parent)
{
    InitView();
    UpdateText();
}

void AdvancedOption::InitView()
{
    QVBoxLayout* layout = CreatePageLayout(this, &m_title);
    QGridLayout* grid = CreatePanel(this, layout);

    m_modeLabel = CreateRowLabel(this);
    m_modeLabel->setFixedHeight(28);
    grid->addWidget(m_modeLabel, 0, 0, 1, 2);
    // The grid gives both radio buttons the same parent, the panel, and this makes them exclusive:
    // checking one unchecks the other.
    m_stableRadio = new QRadioButton(this);
    m_lightRadio = new QRadioButton(this);
    grid->addWidget(m_stableRadio, 1, 0);
    grid->addWidget(m_lightRadio, 1, 1);
    grid->addWidget(ZvWidgets::ZvWidgetUtils::CreateHLine(this), 2, 0, 1, 2);

    // The controls that belong to Light Mode sit in a container of their own, so that
    // SlotDllClicked can show or hide them in one step.
    m_engineOptions = new QWidget(this);
    auto* engineGrid = new QGridLayout(m_engineOptions);
    engineGrid->setSpacing(6);
    engineGrid->setContentsMargins(0, 0, 0, 0);
    m_hardwareLabel = CreateRowLabel(m_engineOptions);
    m_hardwareSwitch = CreateSwitch(m_engineOptions);
    engineGrid->addWidget(m_hardwareLabel, 0, 0);
    engineGrid->addWidget(m_hardwareSwitch, 0, 1, Qt::AlignRight);
    m_tipLabel = new QLabel(m_engineOptions);
    m_tipLabel->setObjectName(QStringLiteral("label_tip"));
    m_tipLabel->setWordWrap(true);
    engineGrid->addWidget(m_tipLabel, 1, 0, 1, 2);
    engineGrid->addWidget(ZvWidgets::ZvWidgetUtils::CreateHLine(m_engineOptions), 2, 0, 1, 2);
    m_subtitleLabel = CreateRowLabel(m_engineOptions);
    m_subtitleCombo = CreateCombo(m_engineOptions, 180);
    // The empty first item is named by UpdateText. The item's index is the stored subtitle_index.
    m_subtitleCombo->addItem(QString());
    m_subtitleCombo->addItem(QStringLiteral("FFmpeg"));
    engineGrid->addWidget(m_subtitleLabel, 3, 0);
    engineGrid->addWidget(m_subtitleCombo, 3, 1, Qt::AlignRight);
    engineGrid->addWidget(ZvWidgets::ZvWidgetUtils::CreateHLine(m_engineOptions), 4, 0, 1, 2);
    grid->addWidget(m_engineOptions, 3, 0, 1, 2);

    m_noteLabel = CreateRowLabel(this);
    m_noteLabel->setWordWrap(true);
    grid->addWidget(m_noteLabel, 4, 0, 1, 2);

    // Both buttons lead to the same slot, which reads the state of the radio buttons and so need
    // not know which one was clicked.
    connect(m_stableRadio, SIGNAL(clicked()), this, SLOT(SlotDllClicked()));
    connect(m_lightRadio, SIGNAL(clicked()), this, SLOT(SlotDllClicked()));
}

void AdvancedOption::UpdateText()
{
    m_title->setText(Tr("Advanced"));
    m_modeLabel->setText(Tr("Playback Mode"));
    m_stableRadio->setText(Tr("Stable Mode (Rec.)"));
    m_lightRadio->setText(Tr("Light Mode"));
    m_hardwareLabel->setText(Tr("Enable Hardware Decoding"));
    m_tipLabel->setText(Tr("Enabling hardware decoding improves playback and lowers resource usage, but it may "
                           "cause a blank or distorted screen on some devices. If this occurs, please disable it."));
    m_subtitleLabel->setText(Tr("Subtitle Engine"));
    m_subtitleCombo->setItemText(0, Tr("LibASS (Rec.)"));
    m_noteLabel->setText(Tr("Note: Advanced settings take effect after program restart."));
}

void AdvancedOption::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        UpdateText();
    QFrame::changeEvent(event);
}

void AdvancedOption::SetOption(const QVariantMap& option)
{
    // Any value other than 0 selects Light Mode; a missing or unreadable value converts to 0 and
    // selects Stable Mode.
    if (option.value(QStringLiteral("dll_index")).toInt() != 0)
        m_lightRadio->setChecked(true);
    else
        m_stableRadio->setChecked(true);
    const int subtitle = option.value(QStringLiteral("subtitle_index")).toInt();
    if (subtitle >= 0 && subtitle <= 1)
        m_subtitleCombo->setCurrentIndex(subtitle);
    m_hardwareSwitch->setChecked(option.value(QStringLiteral("hardware_decode")).toBool());
    // Checking a radio button in code emits no clicked signal, so the container's visibility has
    // to be updated here.
    SlotDllClicked();
}

void AdvancedOption::SlotDllClicked()
{
    m_engineOptions->setVisible(m_lightRadio->isChecked());
}

QVariantMap AdvancedOption::GetOption()
{
    QVariantMap map;
    // Depends on SetOption having checked one of the radio buttons: with neither checked the
    // result would be 1.
    map.insert(QStringLiteral("dll_index"), m_stableRadio->isChecked() ? 0 : 1);
    // The engine values are returned in Stable Mode too, although their controls are hidden, so
    // switching modes does not lose them.
    map.insert(QStringLiteral("subtitle_index"), m_subtitleCombo->currentIndex());
    map.insert(QStringLiteral("hardware_decode"), m_hardwareSwitch->isChecked());
    return map;
}

// ---------------------------------------------------------------------------------------------
// Context menu

SysMenuOption::SysMenuOption(QWidget* parent)
    : QFrame(parent)
{
    InitView();
    UpdateText();
}

void SysMenuOption::InitView()
{
    QVBoxLayout* layout = CreatePageLayout(this, &m_title);
    QGridLayout* grid = CreatePanel(this, layout);
    // The order has to match the entries array in UpdateText, and a key's position is also its
    // grid row.
    m_keys = QStringList{QStringLiteral("menu_playwith"), QStringLiteral("menu_playlist"), QStringLiteral("menu_edit"),
              QStringLiteral("menu_decode"), QStringLiteral("menu_compress"), QStringLiteral("menu_gif")};
    for (int i = 0; i < m_keys.size(); ++i) {
        m_labels.append(CreateRowLabel(this));
        m_switches.append(CreateSwitch(this));
        grid->addWidget(m_labels[i], i, 0);
        grid->addWidget(m_switches[i], i, 1, Qt::AlignRight);
    }
}

void SysMenuOption::UpdateText()
{
    m_title->setText(Tr("Context Menu"));
    // The title is read again on each call, so a changed app_title property shows up at the next
    // language change.
    const QString title = qApp ? qApp->property("app_title").toString() : QString();
    const QString entries[] = {Tr("Play with %1").arg(title), Tr("Add to %1 Playlist").arg(title),
                               Tr("Media Trimmer"), Tr("Media Converter"), Tr("Media Compressor"),
                               Tr("GIF Maker")};
    // Each text is built in two steps. With the title "Foo", the first entry becomes "Play with
    // Foo", and the row then reads: Add "Play with Foo" to Context Menu.
    for (int i = 0; i < m_labels.size(); ++i)
        m_labels[i]->setText(Tr("Add \"%1\" to Context Menu").arg(entries[i]));
}

void SysMenuOption::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        UpdateText();
    QFrame::changeEvent(event);
}

void SysMenuOption::SetOption(const QVariantMap& option)
{
    // A key missing from the map turns its switch off.
    for (int i = 0; i < m_keys.size(); ++i)
        m_switches[i]->setChecked(option.value(m_keys[i]).toBool());
}

QVariantMap SysMenuOption::GetOption()
{
    QVariantMap map;
    for (int i = 0; i < m_keys.size(); ++i)
        map.insert(m_keys[i], m_switches[i]->isChecked());
    return map;
}
