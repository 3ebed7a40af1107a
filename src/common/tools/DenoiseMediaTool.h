#pragma once

#include "BaseMediaTool.h"

class QAbstractButton;
class QButtonGroup;
class QPushButton;

// The denoise tool: removes background noise from the sound with one of three filter chains
// and can smooth the grain of the picture, keeping the container.
class ZVTOOL_EXPORT DenoiseMediaTool : public BaseMediaTool
{
    Q_OBJECT
public:
    enum Preset { Preset_Balanced = 0, Preset_Vocals = 1, Preset_HiFi = 2 };

    explicit DenoiseMediaTool(QWidget* parent = nullptr);

    int type() const override;
    void SetMediaProperty(const QVariantMap& map) override;
    QString GetOutputBaseName() const override;
    void AddSettingOption(QWidget* parent, QVBoxLayout* layout) override;
    QStringList GetHandleArguments(const QString& input, const QString& output,
                                   const QString& inputSuffix) override;
    bool BeforeExport() override;
    void UpdateText() override;
    void UpdateStyle() override;

    static QString PresetToString(int preset);
    int GetSelectedPreset() const;
    bool IsVideoDenoiseEnabled() const;
    ToolOptionButton* presetButton(int preset) const;
    QPushButton* videoSwitch() const { return m_videoSwitch; }

public slots:
    void SlotPresetChanged(QAbstractButton* button);

private:
    void InitConnect();

    ToolOptionButton* m_cards[3] = {nullptr, nullptr, nullptr};
    QButtonGroup* m_group = nullptr;
    QPushButton* m_videoSwitch = nullptr;
    bool m_isVideo = true; // the media has a picture (from the preview's map)
};
