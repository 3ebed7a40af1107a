#pragma once

#include "BaseMediaTool.h"

#include <QTime>

class QPushButton;

namespace ZvWidgets {
class ZvTimeBox;
}

// The trim tool: cuts one span out of a media file into a file of the same container,
// optionally without its sound. The span follows the preview's range slider and its own
// start and end boxes.
class ZVTOOL_EXPORT EditMediaTool : public BaseMediaTool
{
    Q_OBJECT
public:
    explicit EditMediaTool(QWidget* parent = nullptr);

    int type() const override;
    void SetMediaProperty(const QVariantMap& map) override;
    bool NeedsSpan() const override;
    void UpdateTrimPos(const int& startMs, const int& endMs, const int& maxMs) override;
    qint64 GetExpectedDurationMs() const override;
    QString GetOutputBaseName() const override;
    void AddSettingOption(QWidget* parent, QVBoxLayout* layout) override;
    QStringList GetHandleArguments(const QString& input, const QString& output,
                                   const QString& inputSuffix) override;
    bool BeforeExport() override;
    void UpdateText() override;
    void UpdateStyle() override;

    ZvWidgets::ZvTimeBox* startBox() const { return m_startBox; }
    ZvWidgets::ZvTimeBox* endBox() const { return m_endBox; }
    ZvWidgets::ZvTimeBox* durationBox() const { return m_durationBox; }
    QPushButton* audioSwitch() const { return m_audioSwitch; }

signals:
    void SignalStartTimeChanged(const QTime&);
    void SignalEndTimeChanged(const QTime&);

public slots:
    void SlotTrimDurationChanged();
    void SlotClickedSwitch();

private:
    void InitConnect();

    ZvWidgets::ZvTimeBox* m_startBox = nullptr;
    ZvWidgets::ZvTimeBox* m_endBox = nullptr;
    ZvWidgets::ZvTimeBox* m_durationBox = nullptr;
    QPushButton* m_audioSwitch = nullptr;
    qint64 m_mediaSeconds = 0;  // the media's length as the map gave it
};
