#pragma once

#include "zvcore_global.h"

#include <QJsonObject>
#include <QObject>

class QWidget;

// Runs the automatic update check and decides whether its result prompts the user now
// (a forced offer at every start, a pop-up offer once a calendar day); opens the one update
// dialog on request.
class ZVCORE_EXPORT ZvUpgradeManager : public QObject
{
    Q_OBJECT
public:
    static ZvUpgradeManager* getInstance(QObject* parent = nullptr);

    // Connects to the request service and schedules a check 3000 ms from now.
    void InitData();
    // Shows the modal update dialog with the configuration (empty: check now); does nothing
    // while a dialog is open.
    void OnClickedUpgrade(QWidget* parent, const QJsonObject& config);
    // Whether the update dialog is open.
    static bool IsDialogOpen();

signals:
    void SignalAutoCheckUpdate(QJsonObject config);

private slots:
    void SlotCheckUpgradeResult(int nResultCode, QJsonObject objData);

private:
    explicit ZvUpgradeManager(QObject* parent = nullptr);
};
