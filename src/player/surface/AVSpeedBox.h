#pragma once

#include <QButtonGroup>
#include <QList>
#include <QWidget>

class QAbstractButton;
class QPushButton;

// The pop-up column of the eight playback speeds. A click closes it and reports the chosen
// speed in percent.
class AVSpeedBox : public QWidget
{
    Q_OBJECT
public:
    explicit AVSpeedBox(QWidget* parent = nullptr);

    // Checks the button of that speed (percent); an unlisted value checks "1.0x". No signal.
    void SetPlaySpeed(int speed);

signals:
    void SignalSpeedChanged(int);

public slots:
    void SlotSpeedClicked(QAbstractButton* button);

private:
    void InitView(QWidget* box);

    QButtonGroup m_group;
    QList<QPushButton*> m_buttons;
};
