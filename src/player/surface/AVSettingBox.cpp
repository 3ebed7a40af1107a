/*
 * Runs the settings pop-up for picture, sound and subtitles as a two-way panel. Setters such as
 * SetPropertyMap and SetInternalAudioTracks fill the controls from outside with the combo boxes'
 * signals blocked, so that loading a state is not mistaken for a choice by the user. User actions
 * reach the slots, which turn a control's state into an id, a path or a number and emit it as a
 * signal; nothing is applied to the media here. The controls themselves hold the state, including
 * the subtitle delay, which lives as text in its field. Closing is gated by m_closeAllowed, which
 * the subtitle loading step switches.
 */
#include "AVSettingBox.h"

#include "ZvFilePath.h"
#include "ZvFlatTab.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStackedWidget>
#include <QWindow>

namespace {

QString Tr(const char* text)
{
    return QCoreApplication::translate("MainTranslate", text);
}

// A file by its name; a track of the media by its title (or its number from 1) and language:
// "Signs (eng)", "Track 2 (fre)", "Track 3".
QString SubtitleLabel(const QVariantMap& subtitle)
{
    QString label = subtitle.value(QStringLiteral("title")).toString();
    if (!subtitle.contains(QStringLiteral("embedded")))
        return label;
    // The "embedded" number counts from 0, so 1 gives "Track 2". The presence of the key, not its
    // value, marks a track of the media, because 0 is a valid number.
    if (label.isEmpty())
        label = Tr("Track %1").arg(subtitle.value(QStringLiteral("embedded")).toInt() + 1);
    const QString language = subtitle.value(QStringLiteral("language")).toString();
    if (!language.isEmpty())
        label += QStringLiteral(" (%1)").arg(language);
    return label;
}

// The channel list shows "Default Channel" first; the audio channel ids put it last
// (0 left, 1 right, 2 mixed, 3 stereo, 4 default).
int ChannelIndexOf(int channelId)
{
    // Id 3 (stereo) gives row 4; id 4 and ids outside the range give row 0, the default channel.
    return channelId >= 0 && channelId <= 3 ? channelId + 1 : 0;
}

// The inverse of ChannelIndexOf: row 1 gives id 0 and row 4 gives id 3. Row 0, and the -1 of a
// combo box without a selection, give 4. Change both functions together with the channel names in
// UpdateText.
int ChannelIdOf(int index)
{
    return index >= 1 && index <= 4 ? index - 1 : 4;
}

// The delay field's text for a delay in seconds: "0" for none, else one decimal.
QString DelayText(float delay)
{
    // Small negative values round to a signed zero: -0.04 becomes "-0.0", which is shown as "0".
    const QString text = QString::number(delay, 'f', 1);
    return text == QLatin1String("0.0") || text == QLatin1String("-0.0") ? QStringLiteral("0") : text;
}

} // namespace

AVSettingBox::AVSettingBox(QWidget* parent)
    : QWidget(parent)
{
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    m_ui.setupUi(this);
    InitConnect();
}

AVSettingBox::~AVSettingBox() = default;

void AVSettingBox::InitConnect()
{
    // These button ids are the ratio values themselves: SlotRatioClicked emits them and
    // SetPropertyMap looks buttons up by them, so renumbering changes what receivers get.
    m_ratioGroup.setExclusive(true);
    m_ratioGroup.addButton(m_ui.buttonRatioDefault, 0);
    m_ratioGroup.addButton(m_ui.buttonRatio43, 1);
    m_ratioGroup.addButton(m_ui.buttonRatio169, 2);
    m_ratioGroup.addButton(m_ui.buttonRatio11, 3);
    m_ratioGroup.addButton(m_ui.buttonRatioFit, 4);

    // buttonClicked comes from clicks and not from setChecked(), so SetPropertyMap can select a
    // ratio without emitting it. These string-based connections are checked only at run time: a
    // renamed slot still compiles, but its connection fails with a warning.
    connect(&m_ratioGroup, SIGNAL(buttonClicked(QAbstractButton*)), this, SLOT(SlotRatioClicked(QAbstractButton*)));
    connect(m_ui.tabStrip, SIGNAL(SignalSelectChanged(int)), this, SLOT(SlotTabClicked(int)));
    connect(m_ui.comboChannel, SIGNAL(currentIndexChanged(int)), this, SLOT(SlotAudioChannelChanged(int)));
    connect(m_ui.comboTrack, SIGNAL(currentIndexChanged(int)), this, SLOT(SlotAudioTrackChanged(int)));
    connect(m_ui.buttonRotateLeft, SIGNAL(clicked()), this, SIGNAL(SignalRotateLeft()));
    connect(m_ui.buttonRotateRight, SIGNAL(clicked()), this, SIGNAL(SignalRotateRight()));
    connect(m_ui.buttonRotateReset, SIGNAL(clicked()), this, SIGNAL(SignalRotateReset()));
    // sliderReleased comes once at the end of a drag, so the values passed on the way are not
    // emitted.
    connect(m_ui.sliderBrightness, SIGNAL(sliderReleased()), this, SLOT(SlotBrightnessReleased()));
    connect(m_ui.sliderContrast, SIGNAL(sliderReleased()), this, SLOT(SlotContrastReleased()));
    connect(m_ui.sliderHue, SIGNAL(sliderReleased()), this, SLOT(SlotHueReleased()));
    connect(m_ui.sliderSaturation, SIGNAL(sliderReleased()), this, SLOT(SlotSaturationReleased()));
    connect(m_ui.buttonBrightnessReset, SIGNAL(clicked()), this, SLOT(SlotBrightnessReset()));
    connect(m_ui.buttonContrastReset, SIGNAL(clicked()), this, SLOT(SlotContrastReset()));
    connect(m_ui.buttonHueReset, SIGNAL(clicked()), this, SLOT(SlotHueReset()));
    connect(m_ui.buttonSaturationReset, SIGNAL(clicked()), this, SLOT(SlotSaturationReset()));
    connect(m_ui.buttonLoad, SIGNAL(clicked()), this, SLOT(SlotClickedLoad()));
    connect(m_ui.buttonDelaySub, SIGNAL(clicked()), this, SLOT(SlotClickedSubDelay()));
    connect(m_ui.buttonDelayAdd, SIGNAL(clicked()), this, SLOT(SlotClickedAddDelay()));
    connect(m_ui.buttonDelayReset, SIGNAL(clicked()), this, SLOT(SlotClickedResetDelay()));
    connect(m_ui.comboSubtitle, SIGNAL(currentIndexChanged(int)), this, SLOT(SlotSubtitleSelectChanged(int)));
}

void AVSettingBox::SetRotateEnable(bool enable)
{
    m_ui.rotateRow->setVisible(enable);
}

void AVSettingBox::SetCurrentIndex(int index)
{
    // An index without a page is ignored, which keeps the tab strip and the pages on the same
    // entry.
    if (index < 0 || index >= m_ui.pages->count())
        return;
    m_ui.tabStrip->SelectTab(index);
    m_ui.pages->setCurrentIndex(index);
}

// Missing numeric keys read as 0, so an empty map selects the default ratio, puts the four sliders
// at 0 and disables the subtitle controls.
void AVSettingBox::SetPropertyMap(const QVariantMap& map)
{
    const int ratio = map.value(QStringLiteral("ratio")).toInt();
    // An unknown ratio such as 7 falls back to button 0. Without the range check button() would
    // return null for it, and the next line would dereference that.
    QAbstractButton* ratioButton = m_ratioGroup.button(ratio >= 1 && ratio <= 4 ? ratio : 0);
    ratioButton->setChecked(true);

    const QSignalBlocker blockBrightness(m_ui.sliderBrightness);
    const QSignalBlocker blockContrast(m_ui.sliderContrast);
    const QSignalBlocker blockHue(m_ui.sliderHue);
    const QSignalBlocker blockSaturation(m_ui.sliderSaturation);
    m_ui.sliderBrightness->setValue(map.value(QStringLiteral("brightness")).toInt());
    m_ui.sliderContrast->setValue(map.value(QStringLiteral("contrast")).toInt());
    m_ui.sliderHue->setValue(map.value(QStringLiteral("hue")).toInt());
    m_ui.sliderSaturation->setValue(map.value(QStringLiteral("saturation")).toInt());

    {
        // Without the blocker, setting the row would run SlotAudioChannelChanged and send the
        // loaded channel back out as if the user had chosen it.
        const QSignalBlocker blockChannel(m_ui.comboChannel);
        const auto channel = map.constFind(QStringLiteral("channel"));
        // Absence is tested apart from the value because a missing key would read as 0, which is
        // the id of the left channel. Absent gives row 0, the default channel.
        m_ui.comboChannel->setCurrentIndex(channel == map.constEnd() ? 0 : ChannelIndexOf(channel->toInt()));
    }

    // SetInternalSubtitles also switches the subtitle list and the delay controls, so whichever of
    // the two runs last decides their state. The load button depends on is_video alone.
    const bool isVideo = map.value(QStringLiteral("is_video")).toBool();
    m_ui.comboSubtitle->setEnabled(isVideo);
    m_ui.buttonLoad->setEnabled(isVideo);
    SetDelayEnabled(isVideo);
}

void AVSettingBox::SetInternalAudioTracks(const QVariantList& tracks, int currentTrack)
{
    // Emptying and refilling the list moves its current row, since the first item added becomes
    // current. Without the blocker each such move would emit a track change.
    const QSignalBlocker block(m_ui.comboTrack);
    m_ui.comboTrack->clear();
    // Becomes current as the first item and stays so when no track has the id currentTrack. Its
    // data, -1, is what SlotAudioTrackChanged emits for "no track".
    m_ui.comboTrack->addItem(Tr("None Track"), -1);
    for (const QVariant& entry : tracks) {
        const QVariantMap track = entry.toMap();
        const int id = track.value(QStringLiteral("id")).toInt();
        QString title = track.value(QStringLiteral("title")).toString();
        // An untitled track is named by its id as it stands, without the + 1 that subtitle tracks
        // get.
        if (title.isEmpty())
            title = Tr("Built-in audio track") + QString::number(id);
        m_ui.comboTrack->addItem(title, id);
        // The item just added is the last one, so its row is count() - 1; the "None" row shifts
        // the tracks, putting the first one in row 1.
        if (id == currentTrack)
            m_ui.comboTrack->setCurrentIndex(m_ui.comboTrack->count() - 1);
    }
    m_ui.comboTrack->setEnabled(!tracks.isEmpty());
}

void AVSettingBox::SetInternalSubtitles(const QVariantList& subtitles, const QString& currentPath)
{
    const QSignalBlocker block(m_ui.comboSubtitle);
    m_ui.comboSubtitle->clear();
    // The item data is the path that SlotSubtitleSelectChanged emits, so "None" sends an empty
    // string.
    m_ui.comboSubtitle->addItem(Tr("None Subtitle"), QString());
    for (const QVariant& entry : subtitles) {
        const QVariantMap subtitle = entry.toMap();
        const QString path = subtitle.value(QStringLiteral("path")).toString();
        m_ui.comboSubtitle->addItem(SubtitleLabel(subtitle), path);
        if (ZvUtils::ZvFilePath::IsTheSameFile(path, currentPath))
            m_ui.comboSubtitle->setCurrentIndex(m_ui.comboSubtitle->count() - 1);
    }
    m_ui.comboSubtitle->setEnabled(!subtitles.isEmpty());
    // A delay has a meaning only with a subtitle chosen. The blocked signal did not run
    // SlotSubtitleSelectChanged, so the controls are updated here.
    SetDelayEnabled(m_ui.comboSubtitle->currentIndex() != 0);
}

// Only rewrites the field and emits no SignalSubtitleDelayChanged. The value is kept to one
// decimal, so 0.25 cannot be read back exactly.
void AVSettingBox::SetSubtitleDelay(qreal delay)
{
    m_ui.editDelay->setText(DelayText(static_cast<float>(delay)));
}

// Parsed from the field's text: an empty or unreadable text gives 0. The value passes through a
// float, so "0.1" comes back as about 0.1000000015, and callers should not compare it for
// equality.
qreal AVSettingBox::GetSubtitleDelay() const
{
    return m_ui.editDelay->text().toFloat();
}

void AVSettingBox::UpdateText()
{
    m_ui.tabStrip->UpdateTabText(0, Tr("Display"));
    m_ui.tabStrip->UpdateTabText(1, Tr("Sound"));
    m_ui.tabStrip->UpdateTabText(2, Tr("Subtitles"));
    m_ui.labelRatio->setText(Tr("Aspect Ratio"));
    m_ui.buttonRatioDefault->setText(Tr("Default Ratio"));
    m_ui.buttonRatioFit->setText(Tr("Fit to Window"));
    m_ui.labelRotate->setText(Tr("Rotate Video"));
    m_ui.buttonRotateLeft->setText(Tr("Rotate Left"));
    m_ui.buttonRotateRight->setText(Tr("Rotate Right"));
    m_ui.buttonRotateReset->setText(Tr("Reset"));
    m_ui.labelColor->setText(Tr("Display Color"));
    m_ui.labelBrightness->setText(Tr("Brightness"));
    m_ui.labelContrast->setText(Tr("Contrast"));
    m_ui.labelHue->setText(Tr("Hue"));
    m_ui.labelSaturation->setText(Tr("Saturation"));
    for (QPushButton* reset : {m_ui.buttonBrightnessReset, m_ui.buttonContrastReset, m_ui.buttonHueReset,
                               m_ui.buttonSaturationReset})
        reset->setToolTip(Tr("Reset"));
    m_ui.labelChannel->setText(Tr("Audio Channel"));
    // The order is that of the combo box rows, which ChannelIdOf turns into ids; the form has to
    // supply these five rows, because setItemText() does not add one.
    const char* channels[] = {"Default Channel", "Left Channel", "Right Channel", "Mixed Channel", "Stereo"};
    for (int i = 0; i < 5; ++i)
        m_ui.comboChannel->setItemText(i, Tr(channels[i]));
    m_ui.labelTrack->setText(Tr("Audio Track"));
    m_ui.labelSubtitle->setText(Tr("Subtitle Track"));
    m_ui.buttonLoad->setText(Tr("Load"));
    m_ui.labelDelay->setText(Tr("Subtitle Track Synchronization"));
    m_ui.buttonDelayReset->setText(Tr("Reset"));
}

void AVSettingBox::SlotTabClicked(int index)
{
    m_ui.pages->setCurrentIndex(index);
}

void AVSettingBox::SlotBrightnessReleased()
{
    emit SignalBrightnessChanged(m_ui.sliderBrightness->value());
}

void AVSettingBox::SlotBrightnessReset()
{
    // setValue() does not raise sliderReleased, so the reset emits the new value itself. The other
    // three colour resets work the same way.
    m_ui.sliderBrightness->setValue(0);
    emit SignalBrightnessChanged(0);
}

void AVSettingBox::SlotContrastReleased()
{
    emit SignalContrastChanged(m_ui.sliderContrast->value());
}

void AVSettingBox::SlotContrastReset()
{
    m_ui.sliderContrast->setValue(0);
    emit SignalContrastChanged(0);
}

void AVSettingBox::SlotHueReleased()
{
    emit SignalHueChanged(m_ui.sliderHue->value());
}

void AVSettingBox::SlotHueReset()
{
    m_ui.sliderHue->setValue(0);
    emit SignalHueChanged(0);
}

void AVSettingBox::SlotSaturationReleased()
{
    emit SignalSaturationChanged(m_ui.sliderSaturation->value());
}

void AVSettingBox::SlotSaturationReset()
{
    m_ui.sliderSaturation->setValue(0);
    emit SignalSaturationChanged(0);
}

void AVSettingBox::SlotAudioChannelChanged(int index)
{
    emit SignalAudioChannelChanged(ChannelIdOf(index));
}

void AVSettingBox::SlotAudioTrackChanged(int index)
{
    // A row of -1 would read as id 0, a possible track; the blocker in SetInternalAudioTracks
    // keeps clear() from reaching this slot with it.
    emit SignalAudioTrackChanged(m_ui.comboTrack->itemData(index).toInt());
}

void AVSettingBox::SlotClickedLoad()
{
    // The file dialog takes over from the pop-up: an open pop-up would take the dialog's clicks,
    // so it closes first and stays closed when the dialog is done; the keys go back to the
    // window under it. The dialog belongs to that window.
    QWidget* owner = parentWidget() ? parentWidget()->window() : this;
    // Lets this one close() through closeEvent, which otherwise may refuse it.
    m_closeAllowed = true;
    close();
    // While the receivers of the signal run, further close requests are refused; the flag goes
    // back to true only after the emit returns, which for directly connected receivers is when
    // their work is done.
    m_closeAllowed = false;
    emit SignalLoadSubtitle(owner);
    m_closeAllowed = true;
}

void AVSettingBox::SlotSubtitleSelectChanged(int index)
{
    emit SignalSubtitleFileChanged(m_ui.comboSubtitle->itemData(index).toString());
    // Row 0 is "None". The controls are only disabled: the delay text stays and applies again to
    // the next subtitle chosen.
    SetDelayEnabled(index != 0);
}

void AVSettingBox::SlotClickedSubDelay()
{
    StepDelay(-0.1f);
}

void AVSettingBox::SlotClickedAddDelay()
{
    StepDelay(0.1f);
}

void AVSettingBox::SlotClickedResetDelay()
{
    m_ui.editDelay->setText(QStringLiteral("0"));
    emit SignalSubtitleDelayChanged(0.0);
}

void AVSettingBox::SlotRatioClicked(QAbstractButton* button)
{
    emit SignalRatioChanged(m_ratioGroup.id(button));
}

void AVSettingBox::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // The load dialog hands the activation back to the panel; once the panel is gone the keys
    // must not stay with it (a Space would press "Load" again): they go back to the window
    // under it.
    QWidget* host = parentWidget();
    // windowHandle() is null until a native window exists, and focusWindow() is null when no
    // window of the application has the focus. Without the first test the two nulls would match,
    // and hiding the panel would pull the activation to the host.
    if (host && (QApplication::activeWindow() == this || (windowHandle() && QGuiApplication::focusWindow() == windowHandle()))) {
        host->window()->activateWindow();
        host->setFocus(Qt::OtherFocusReason);
    }
}

void AVSettingBox::closeEvent(QCloseEvent* event)
{
    // Refused by default, which leaves the panel shown; the base class accepts the event again
    // when closing is allowed.
    event->ignore();
    if (m_closeAllowed)
        QWidget::closeEvent(event);
}

void AVSettingBox::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        UpdateText();
    QWidget::changeEvent(event);
}

void AVSettingBox::SetDelayEnabled(bool enabled)
{
    // The list type is spelled out because the controls are of different classes, from which no
    // common element type could be deduced.
    for (QWidget* widget : std::initializer_list<QWidget*>{m_ui.buttonDelaySub, m_ui.editDelay,
                                                           m_ui.buttonDelayAdd, m_ui.buttonDelayReset})
        widget->setEnabled(enabled);
}

void AVSettingBox::StepDelay(float step)
{
    // Each step starts from the displayed text, which was rounded to one decimal, so float errors
    // do not build up over many clicks: "0.2" plus 0.1 shows "0.3", and the next step starts from
    // exactly that text. The emitted value is the sum before rounding. No limit is applied, and
    // negative delays are possible.
    const float delay = m_ui.editDelay->text().toFloat() + step;
    m_ui.editDelay->setText(QString::number(delay, 'f', 1));
    emit SignalSubtitleDelayChanged(static_cast<qreal>(delay));
}
