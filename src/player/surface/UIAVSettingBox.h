#pragma once

#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QStackedWidget;
class QVBoxLayout;
class QWidget;

namespace ZvWidgets {
class ZvFlatTab;
} // namespace ZvWidgets

// The widget tree of the playback settings pop-up: a tab strip over a stack of three pages
// (display, sound, subtitles). It keeps a pointer to every widget it makes; the widgets
// belong to the pop-up.
class UIAVSettingBox
{
public:
    void setupUi(QWidget* box);

    QWidget* avBox = nullptr;
    ZvWidgets::ZvFlatTab* tabStrip = nullptr;
    QStackedWidget* pages = nullptr;

    // Display page
    QLabel* labelRatio = nullptr;
    QPushButton* buttonRatioDefault = nullptr;
    QPushButton* buttonRatio43 = nullptr;
    QPushButton* buttonRatio169 = nullptr;
    QPushButton* buttonRatio11 = nullptr;
    QPushButton* buttonRatioFit = nullptr;
    QLabel* labelRotate = nullptr;
    QWidget* rotateRow = nullptr;
    QPushButton* buttonRotateLeft = nullptr;
    QPushButton* buttonRotateRight = nullptr;
    QPushButton* buttonRotateReset = nullptr;
    QLabel* labelColor = nullptr;
    QLabel* labelBrightness = nullptr;
    QSlider* sliderBrightness = nullptr;
    QPushButton* buttonBrightnessReset = nullptr;
    QLabel* labelContrast = nullptr;
    QSlider* sliderContrast = nullptr;
    QPushButton* buttonContrastReset = nullptr;
    QLabel* labelHue = nullptr;
    QSlider* sliderHue = nullptr;
    QPushButton* buttonHueReset = nullptr;
    QLabel* labelSaturation = nullptr;
    QSlider* sliderSaturation = nullptr;
    QPushButton* buttonSaturationReset = nullptr;

    // Sound page
    QLabel* labelChannel = nullptr;
    QComboBox* comboChannel = nullptr;
    QLabel* labelTrack = nullptr;
    QComboBox* comboTrack = nullptr;

    // Subtitles page
    QLabel* labelSubtitle = nullptr;
    QComboBox* comboSubtitle = nullptr;
    QPushButton* buttonLoad = nullptr;
    QLabel* labelDelay = nullptr;
    QPushButton* buttonDelaySub = nullptr;
    QLineEdit* editDelay = nullptr;
    QPushButton* buttonDelayAdd = nullptr;
    QPushButton* buttonDelayReset = nullptr;

private:
    void CreateContent(QWidget* box);
    void CreateTab();
    QWidget* CreateDisplay();
    QWidget* CreateAudio();
    QWidget* CreateSubtitle();
};
