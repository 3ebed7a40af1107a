#pragma once

#include "BaseMediaTool.h"

#include <QSize>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The conversion tool: re-encodes a media file into one of nine video containers or nine
// audio formats with a chosen codec, bit rate, frame rate and picture size. Every choice is a
// list entry whose item data is the literal handed to ffmpeg.
class ZVTOOL_EXPORT DecodeMediaTool : public BaseMediaTool
{
    Q_OBJECT
public:
    explicit DecodeMediaTool(QWidget* parent = nullptr);

    int type() const override;
    void SetMediaProperty(const QVariantMap& map) override;
    QString GetOutputSuffix(const QString& inputSuffix) const override;
    QString GetOutputBaseName() const override;
    void AddSettingOption(QWidget* parent, QVBoxLayout* layout) override;
    QStringList GetHandleArguments(const QString& input, const QString& output,
                                   const QString& inputSuffix) override;
    bool BeforeExport() override;
    void UpdateText() override;
    void UpdateStyle() override;

    QRadioButton* videoRadio() const { return m_videoRadio; }
    QRadioButton* audioRadio() const { return m_audioRadio; }
    QComboBox* videoFormatList() const { return m_videoFormat; }
    QComboBox* audioFormatList() const { return m_audioFormat; }
    QComboBox* videoCodecList() const { return m_videoCodec; }
    QComboBox* videoBitrateList() const { return m_videoBitrate; }
    QComboBox* frameRateList() const { return m_frameRate; }
    QComboBox* resolutionList() const { return m_resolution; }
    QLineEdit* widthEdit() const { return m_widthEdit; }
    QLineEdit* heightEdit() const { return m_heightEdit; }
    QPushButton* lockButton() const { return m_lockButton; }
    QComboBox* audioCodecList() const { return m_audioCodec; }
    QComboBox* audioBitrateList() const { return m_audioBitrate; }
    double sizeRatio() const { return double(m_ratioWidth) / m_ratioHeight; }

public slots:
    void SlotFormatChanged();
    void SlotSizeChanged(const QString& text);
    void SlotLockClicked();
    void SlotResolutionChanged(int index);
    void SlotVideoOutputChanged(int nIndex);
    void SlotAudioOutputChanged(int nIndex);

private:
    void InitConnect();
    // The "-s" value: the chosen resolution, or the custom size made even; empty for none.
    QString OutputSize() const;

    QRadioButton* m_videoRadio = nullptr;
    QRadioButton* m_audioRadio = nullptr;
    QButtonGroup* m_modeGroup = nullptr;
    QComboBox* m_videoFormat = nullptr;
    QComboBox* m_audioFormat = nullptr;
    QComboBox* m_videoCodec = nullptr;
    QComboBox* m_videoBitrate = nullptr;
    QComboBox* m_frameRate = nullptr;
    QComboBox* m_resolution = nullptr;
    QLineEdit* m_widthEdit = nullptr;
    QLineEdit* m_heightEdit = nullptr;
    QPushButton* m_lockButton = nullptr;
    QComboBox* m_audioCodec = nullptr;
    QComboBox* m_audioBitrate = nullptr;
    // The locked proportion as the two sizes it was taken from, so that the other side is
    // computed exactly (640 wide at 1280:720 gives 360, not 359).
    int m_ratioWidth = 1;
    int m_ratioHeight = 1;
    QSize m_sourceSize; // the input's picture, upright; empty when unknown
};
