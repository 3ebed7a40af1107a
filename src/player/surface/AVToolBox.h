#pragma once

#include <QButtonGroup>
#include <QList>
#include <QWidget>

class CToolButton;
class QAbstractButton;

// The pop-up list of the six media tools. A click closes it and reports the tool's id.
class AVToolBox : public QWidget
{
    Q_OBJECT
public:
    // The same numbers as the tools' own ids.
    enum ToolID {
        kTool_Edit = 0,
        kTool_Decode = 1,
        kTool_Crop = 2,
        kTool_Gif = 3,
        kTool_Compress = 4,
        kTool_Denoise = 5,
    };
    Q_ENUM(ToolID)

    explicit AVToolBox(QWidget* parent = nullptr);

    // The translated title of a tool; empty for any other id.
    static QString GetToolTitle(AVToolBox::ToolID id);
    // Sets every tool's title and description again in the current language.
    void UpdateText();

signals:
    void SignalToolClicked(int);

public slots:
    void SlotToolClicked(QAbstractButton* button);

protected:
    void changeEvent(QEvent* event) override;

private:
    void InitView(QWidget* box);

    QButtonGroup m_group;
    QList<CToolButton*> m_buttons;
};
