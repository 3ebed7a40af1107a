/*
 * Builds the widgets of the settings pop-up and stores their pointers in public fields for other
 * code to fill and connect. The frame comes first, because the tabs and pages are added to the
 * strip and stack it creates. Each page builder then returns a page without a parent, which the
 * stack adopts. Only start values are set here: no signal is connected, so neither tab changes nor
 * button clicks have an effect through this code alone.
 */
#include "UIAVSettingBox.h"

#include "ZvFlatTab.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QAbstractItemView>
#include <QStackedWidget>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// Looks the text up in the MainTranslate context; Qt returns the source text itself when no
// translation is found. The lookup happens once, at creation, so a later language change needs the
// texts set again.
QString Tr(const char* text)
{
    return QCoreApplication::translate("MainTranslate", text);
}

// The object name is shared by labels of the same kind, so it can select a style but cannot
// identify one label; use the stored pointers for that. Plain text format keeps characters such as
// "<" in a translation from being taken as markup.
QLabel* MakeLabel(const char* name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    return label;
}

QPushButton* MakeButton(const char* name, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    // The layout places the button by its full rectangle, without the margins a platform style may
    // add, so the fixed sizes and spacings used below come out as written.
    button->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    // Inside a dialog, push buttons are auto-default, and Enter could press one of them.
    button->setAutoDefault(false);
    return button;
}

// Prepares a new plain combo, or the one passed in, which must already have its parent because the
// parent argument is then not used.
QComboBox* MakeCombo(QWidget* parent, QComboBox* combo = nullptr)
{
    if (!combo)
        combo = new QComboBox(parent);
    combo->setFixedHeight(24);
    // The default combo delegate may ignore item rules of a style sheet; a QStyledItemDelegate
    // lets them apply to the drop-down list. The combo owns it.
    combo->setItemDelegate(new QStyledItemDelegate(combo));
    return combo;
}

// A list of file names that differ at their ends ("My Show - 01.srt", "My Show - 01.chs.srt",
// "My Show - 01.ja.ass"): a name too long is cut in the middle, closed and open, so that its
// ending shows.
class MiddleElideCombo : public QComboBox
{
public:
    explicit MiddleElideCombo(QWidget* parent)
        : QComboBox(parent)
    {
        // Covers the open list only; the closed field is drawn by paintEvent.
        view()->setTextElideMode(Qt::ElideMiddle);
    }

protected:
    // Draws the closed combo in the usual two steps, frame and then label, but shortens the text
    // in between. The combo's real item text is not changed, only the copy in the style option.
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        painter.setPen(palette().color(QPalette::Text));
        QStyleOptionComboBox option;
        initStyleOption(&option);
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        // The style tells how much room is left for text beside the arrow, so the cut follows the
        // actual field width. A text that fits comes back unchanged.
        const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        option.currentText = option.fontMetrics.elidedText(option.currentText, Qt::ElideMiddle, field.width());
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    }
};

// The row has no parent yet; it gets one when it is added to a page's layout. Its margins are zero
// because the page already supplies the outer ones.
QHBoxLayout* MakeRow()
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    return row;
}

} // namespace

void UIAVSettingBox::setupUi(QWidget* box)
{
    CreateContent(box);
    CreateTab();
    // Pages go in the same order as the tabs in CreateTab, so that a tab's index is also its
    // page's index: 0 display, 1 sound, 2 subtitles. A new tab needs its page at the same place.
    pages->addWidget(CreateDisplay());
    pages->addWidget(CreateAudio());
    pages->addWidget(CreateSubtitle());
    pages->setCurrentIndex(0);
}

void UIAVSettingBox::CreateContent(QWidget* box)
{
    auto* outer = new QVBoxLayout(box);
    outer->setContentsMargins(0, 0, 0, 0);
    // The visible frame is a child that fills the pop-up, so a style can address it by name apart
    // from the pop-up itself.
    avBox = new QWidget(box);
    avBox->setObjectName(QStringLiteral("av_box"));
    // A plain QWidget needs this attribute to paint a background given by a style sheet.
    avBox->setAttribute(Qt::WA_StyledBackground);
    outer->addWidget(avBox);

    auto* layout = new QVBoxLayout(avBox);
    layout->setSpacing(2);
    layout->setContentsMargins(0, 8, 0, 0);
    tabStrip = new ZvWidgets::ZvFlatTab(avBox);
    pages = new QStackedWidget(avBox);
    layout->addWidget(tabStrip);
    layout->addWidget(pages);
}

void UIAVSettingBox::CreateTab()
{
    tabStrip->AddTab(Tr("Display"));
    tabStrip->AddTab(Tr("Sound"));
    tabStrip->AddTab(Tr("Subtitles"));
    tabStrip->SelectTab(0);
}

// Stacks three groups from top to bottom: aspect ratio, rotation and colour. The start state is
// the default ratio with all four colour sliders at zero.
QWidget* UIAVSettingBox::CreateDisplay()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(8);

    labelRatio = MakeLabel("label_bold", Tr("Aspect Ratio"), page);
    layout->addWidget(labelRatio);
    auto* ratioRow = MakeRow();
    buttonRatioDefault = MakeButton("button_radio", Tr("Default Ratio"), page);
    // The translated captions get a minimum size so that longer words can widen the button, while
    // the numeric ratios below are short enough for a fixed 40 pixels.
    buttonRatioDefault->setMinimumSize(58, 24);
    buttonRatio43 = MakeButton("button_radio", QStringLiteral("4:3"), page);
    buttonRatio169 = MakeButton("button_radio", QStringLiteral("16:9"), page);
    buttonRatio11 = MakeButton("button_radio", QStringLiteral("1:1"), page);
    for (QPushButton* button : {buttonRatio43, buttonRatio169, buttonRatio11})
        button->setFixedSize(40, 24);
    buttonRatioFit = MakeButton("button_radio", Tr("Fit to Window"), page);
    buttonRatioFit->setMinimumSize(58, 24);
    for (QPushButton* button : {buttonRatioDefault, buttonRatio43, buttonRatio169, buttonRatio11, buttonRatioFit}) {
        button->setCheckable(true);
        ratioRow->addWidget(button);
    }
    buttonRatioDefault->setChecked(true);
    layout->addLayout(ratioRow);

    layout->addSpacing(4);
    // The rotate title and buttons sit in one widget, so the row hides as a whole.
    rotateRow = new QWidget(page);
    auto* rotateLayout = new QVBoxLayout(rotateRow);
    rotateLayout->setContentsMargins(0, 0, 0, 0);
    rotateLayout->setSpacing(8);
    labelRotate = MakeLabel("label_bold", Tr("Rotate Video"), rotateRow);
    rotateLayout->addWidget(labelRotate);
    auto* rotateButtons = MakeRow();
    buttonRotateLeft = MakeButton("button_cancel", Tr("Rotate Left"), rotateRow);
    buttonRotateRight = MakeButton("button_cancel", Tr("Rotate Right"), rotateRow);
    buttonRotateReset = MakeButton("button_cancel", Tr("Reset"), rotateRow);
    for (QPushButton* button : {buttonRotateLeft, buttonRotateRight, buttonRotateReset}) {
        // Three buttons of at least 88 with two gaps of 8 need 280 pixels, so with the page's side
        // margins of 16 the page is at least 312 wide while this row shows.
        button->setMinimumSize(88, 24);
        rotateButtons->addWidget(button);
    }
    rotateLayout->addLayout(rotateButtons);
    rotateLayout->addSpacing(4);
    layout->addWidget(rotateRow);

    labelColor = MakeLabel("label_bold", Tr("Display Color"), page);
    layout->addWidget(labelColor);
    // Makes one line of label, slider and reset button. The pointers are taken by reference so
    // that the class fields themselves receive the new widgets; passing them by value would leave
    // the fields null.
    auto colorRow = [&](const char* text, QLabel*& label, QSlider*& slider, QPushButton*& reset) {
        auto* row = MakeRow();
        label = MakeLabel("label_text", Tr(text), page);
        // One width for all four labels makes the sliders start at the same place.
        label->setFixedWidth(68);
        slider = new QSlider(Qt::Horizontal, page);
        slider->setObjectName(QStringLiteral("slider_opacity"));
        slider->setMinimumSize(138, 24);
        slider->setTickInterval(2);
        // Symmetric around 0, which is the start value and the middle of the slider.
        slider->setRange(-100, 100);
        slider->setValue(0);
        reset = MakeButton("button_reset", QString(), page);
        reset->setFixedSize(24, 24);
        reset->setToolTip(Tr("Reset"));
        row->addWidget(label);
        row->addWidget(slider);
        row->addWidget(reset);
        layout->addLayout(row);
    };
    colorRow("Brightness", labelBrightness, sliderBrightness, buttonBrightnessReset);
    colorRow("Contrast", labelContrast, sliderContrast, buttonContrastReset);
    colorRow("Hue", labelHue, sliderHue, buttonHueReset);
    colorRow("Saturation", labelSaturation, sliderSaturation, buttonSaturationReset);
    return page;
}

QWidget* UIAVSettingBox::CreateAudio()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    // Keeps the few controls at the top; otherwise the spare height of the page would be spread
    // between them.
    layout->setAlignment(Qt::AlignTop);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(8);
    labelChannel = MakeLabel("label_bold", Tr("Audio Channel"), page);
    layout->addWidget(labelChannel);
    comboChannel = MakeCombo(page);
    // The items carry no data, so a choice is known by its index, from 0 for the default channel
    // to 4 for stereo. Reordering them changes what an index means.
    comboChannel->addItems({Tr("Default Channel"), Tr("Left Channel"), Tr("Right Channel"), Tr("Mixed Channel"),
                            Tr("Stereo")});
    layout->addWidget(comboChannel);
    labelTrack = MakeLabel("label_bold", Tr("Audio Track"), page);
    layout->addWidget(labelTrack);
    // Left empty here, since no tracks are known when the widgets are built.
    comboTrack = MakeCombo(page);
    layout->addWidget(comboTrack);
    return page;
}

QWidget* UIAVSettingBox::CreateSubtitle()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setAlignment(Qt::AlignTop);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(8);

    labelSubtitle = MakeLabel("label_bold", Tr("Subtitle Track"), page);
    layout->addWidget(labelSubtitle);
    auto* trackRow = MakeRow();
    // Track names may be long file names, hence the combo that cuts them in the middle. The fixed
    // width of 188 keeps a long name from widening the pop-up.
    comboSubtitle = MakeCombo(page, new MiddleElideCombo(page));
    comboSubtitle->setFixedSize(188, 24);
    buttonLoad = MakeButton("button_cancel", Tr("Load"), page);
    buttonLoad->setMinimumSize(60, 24);
    trackRow->addWidget(comboSubtitle);
    trackRow->addWidget(buttonLoad);
    layout->addLayout(trackRow);

    layout->addSpacing(4);
    labelDelay = MakeLabel("label_bold", Tr("Subtitle Track Synchronization"), page);
    layout->addWidget(labelDelay);
    auto* delayRow = MakeRow();
    buttonDelaySub = MakeButton("button_cancel", QStringLiteral("-"), page);
    buttonDelaySub->setMinimumSize(24, 24);
    editDelay = new QLineEdit(QStringLiteral("0"), page);
    editDelay->setObjectName(QStringLiteral("line_edit"));
    // The field only displays the delay: the user cannot type in it, but code can still set its
    // text.
    editDelay->setReadOnly(true);
    editDelay->setFixedSize(60, 24);
    buttonDelayAdd = MakeButton("button_cancel", QStringLiteral("+"), page);
    buttonDelayAdd->setMinimumSize(24, 24);
    buttonDelayReset = MakeButton("button_cancel", Tr("Reset"), page);
    buttonDelayReset->setMinimumSize(60, 24);
    delayRow->addWidget(buttonDelaySub);
    delayRow->addWidget(editDelay);
    delayRow->addWidget(buttonDelayAdd);
    // The stretch takes the spare width, so the minus button, value and plus button stay together
    // on the left and the reset button sits at the right edge.
    delayRow->addStretch();
    delayRow->addWidget(buttonDelayReset);
    layout->addLayout(delayRow);
    return page;
}
