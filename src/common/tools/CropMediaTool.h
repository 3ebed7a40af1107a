#pragma once

#include "BaseMediaTool.h"

#include <QRect>
#include <QSize>

class QLabel;

class CropSettingBlock;
class QComboBox;
class QPushButton;
class QSpinBox;

// The crop tool: cuts a rectangle out of the video picture into a file of the same container.
// The rectangle is the preview's crop frame and the tool's four spin boxes, in upright picture
// pixels (the picture as it is meant to be seen, which is what ffmpeg crops after turning it).
class ZVTOOL_EXPORT CropMediaTool : public BaseMediaTool
{
    Q_OBJECT
public:
    explicit CropMediaTool(QWidget* parent = nullptr);

    int type() const override;
    void SetMediaProperty(const QVariantMap& map) override;
    void UpdateCropRect(const QRect& rect) override;
    QString GetOutputBaseName() const override;
    void AddSettingOption(QWidget* parent, QVBoxLayout* layout) override;
    QStringList GetHandleArguments(const QString& input, const QString& output,
                                   const QString& inputSuffix) override;
    bool BeforeExport() override;
    void UpdateText() override;
    void UpdateStyle() override;

    QSize GetSelectedRatio() const;
    QRect CalcRatioRect(const QSize& ratio) const;
    QRect SetCropSpinRect(const QRect& rect);
    CropSettingBlock* cropBlock() const { return m_crop; }

signals:
    void SignalAddCropFrame();
    void SignalCropRectChanged(const QRect& rect);
    void SignalCropRatioChanged(const QSize& sizeScale, bool bLock);

public slots:
    void SlotCropValueChanged();
    void SlotRatioChanged(int index);
    void SlotClickedReset();
    void SlotClickedRotate();

private:
    // The picture size the export writes: the rectangle made even.
    QSize OutputSize() const;
    // That size as the picture is shown, in square picture elements.
    QSize ShownSize() const;
    void UpdateSizeText();
    void InitConnect();

    CropSettingBlock* m_crop = nullptr;
    QLabel* m_sizeLabel = nullptr;
};
