#pragma once

#include "BaseMediaTool.h"

class QAbstractButton;
class QButtonGroup;

// The compress tool: re-encodes a media file into the same container at one of three
// constant rate factors (low 20, medium 26, high 32).
class ZVTOOL_EXPORT CompressMediaTool : public BaseMediaTool
{
    Q_OBJECT
public:
    enum Level { Level_Low = 20, Level_Medium = 26, Level_High = 32 };

    explicit CompressMediaTool(QWidget* parent = nullptr);

    int type() const override;
    QString GetOutputBaseName() const override;
    void AddSettingOption(QWidget* parent, QVBoxLayout* layout) override;
    QStringList GetHandleArguments(const QString& input, const QString& output,
                                   const QString& inputSuffix) override;
    bool BeforeExport() override;
    void UpdateText() override;
    void UpdateStyle() override;
    // Says so when the output is not smaller than the input.
    QString GetSuccessNote() const override;

    static QString LevelToString(int level);
    int GetSelectedLevel() const;
    ToolOptionButton* levelButton(int level) const;

public slots:
    void SlotLevelChanged(QAbstractButton* button);

private:
    void InitConnect();

    ToolOptionButton* m_low = nullptr;
    ToolOptionButton* m_medium = nullptr;
    ToolOptionButton* m_high = nullptr;
    QButtonGroup* m_group = nullptr;
};
