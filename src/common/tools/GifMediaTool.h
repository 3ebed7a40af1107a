#pragma once

#include "BaseMediaTool.h"

#include <QRect>
#include <QSize>
#include <QTime>

class CropSettingBlock;
class QComboBox;

namespace ZvWidgets {
class ZvTimeBox;
}

// The GIF tool: turns a span of a video, cropped and scaled, into an animated GIF that loops
// forever, optionally played backwards. The crop rectangle is in upright picture pixels.
class ZVTOOL_EXPORT GifMediaTool : public BaseMediaTool
{
    Q_OBJECT
public:
    // Spans from this many seconds up ask before the export.
    static constexpr int kLongGifSeconds = 21;

    explicit GifMediaTool(QWidget* parent = nullptr);

    int type() const override;
    void SetMediaProperty(const QVariantMap& map) override;
    bool NeedsSpan() const override;
    void UpdateTrimPos(const int& startMs, const int& endMs, const int& maxMs) override;
    void UpdateCropRect(const QRect& rect) override;
    qint64 GetExpectedDurationMs() const override;
    QString GetOutputSuffix(const QString& inputSuffix) const override;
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
    ZvWidgets::ZvTimeBox* startBox() const { return m_startBox; }
    ZvWidgets::ZvTimeBox* endBox() const { return m_endBox; }
    ZvWidgets::ZvTimeBox* durationBox() const { return m_durationBox; }
    QComboBox* resolutionList() const { return m_resolutionList; }
    QComboBox* frameRateList() const { return m_frameRateList; }
    QComboBox* orderList() const { return m_orderList; }

signals:
    void SignalStartTimeChanged(const QTime&);
    void SignalEndTimeChanged(const QTime&);
    void SignalAddCropFrame();
    void SignalCropRectChanged(const QRect& rect);
    void SignalCropRatioChanged(const QSize& sizeScale, bool bLock);

public slots:
    void SlotTrimDurationChanged();
    void SlotCropValueChanged();
    void SlotRatioChanged(int index);
    void SlotClickedReset();
    void SlotClickedRotate();

private:
    void InitConnect();
    // True for a clip shorter than a second, whose span in whole seconds is empty: the GIF is
    // made of the whole clip.
    bool IsShortClip() const;

    ZvWidgets::ZvTimeBox* m_startBox = nullptr;
    ZvWidgets::ZvTimeBox* m_endBox = nullptr;
    ZvWidgets::ZvTimeBox* m_durationBox = nullptr;
    QComboBox* m_resolutionList = nullptr;
    QComboBox* m_frameRateList = nullptr;
    QComboBox* m_orderList = nullptr;
    CropSettingBlock* m_crop = nullptr;
    qint64 m_clipMs = -1; // the input's length, -1 when unknown
};
