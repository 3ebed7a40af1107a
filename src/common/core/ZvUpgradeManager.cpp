/*
 * Turns the results of the shared request service into prompts and opens the update dialog.
 * InitData subscribes and schedules the first check; each result then passes the offer tests, and
 * a forced offer or the day's first pop-up offer is announced by SignalAutoCheckUpdate. The
 * manager opens no dialog from that slot: OnClickedUpgrade does so when called, with a file-wide
 * flag keeping it to one at a time.
 */
#include "ZvUpgradeManager.h"

#include "ZvModal.h"
#include "ZvUpgrade.h"
#include "ZvUpgradeRequest.h"

#include "ZvFilePath.h"

#include <QCoreApplication>
#include <QDate>
#include <QTimer>

namespace {

bool g_dialogOpen = false;

QString AppText(const char* name)
{
    return qApp ? qApp->property(name).toString() : QString();
}

// The date of the last daily prompt; an invalid date when the file is missing or does not
// hold a valid yyyy-MM-dd date (a line break around it is allowed).
QDate ReadDauDate()
{
    const QString text = ZvUtils::ZvFilePath::ReadFileData(ZvUpgradeRequest::DauFilePath()).trimmed();
    // A date without leading zeros is too short and gives an invalid date, which never equals
    // today and so leads to a prompt.
    if (text.size() != 10)
        return QDate();
    return QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
}

} // namespace

ZvUpgradeManager* ZvUpgradeManager::getInstance(QObject* parent)
{
    // Only the first call's parent is used; later calls ignore theirs.
    static ZvUpgradeManager* instance = new ZvUpgradeManager(parent);
    return instance;
}

ZvUpgradeManager::ZvUpgradeManager(QObject* parent) : QObject(parent) {}

void ZvUpgradeManager::InitData()
{
    ZvUpgradeRequest* request = ZvUpgradeRequest::getInstance();
    // Call InitData once: a second call would connect the slot again, and each result would be
    // handled twice.
    connect(request, SIGNAL(SignalCheckUpgradeResult(int,QJsonObject)), this,
            SLOT(SlotCheckUpgradeResult(int,QJsonObject)));
    QTimer::singleShot(3000, request, SLOT(SlotCheckUpgrade()));
}

bool ZvUpgradeManager::IsDialogOpen()
{
    return g_dialogOpen;
}

void ZvUpgradeManager::OnClickedUpgrade(QWidget* parent, const QJsonObject& config)
{
    if (g_dialogOpen)
        return;
    // Set before the dialog is built and cleared after ZvExecOwned returns, so a call made in
    // between is dropped.
    g_dialogOpen = true;
    auto* dialog = new ZvUpgrade(parent);
    dialog->StartCheckUpdate(config);
    ZvExecOwned(dialog);
    g_dialogOpen = false;
}

void ZvUpgradeManager::SlotCheckUpgradeResult(int nResultCode, QJsonObject objData)
{
    if (nResultCode != 0)
        return;
    const QJsonObject offer = objData.value(QStringLiteral("upgrade")).toObject();
    if (!objData.contains(QStringLiteral("upgrade")) || !offer.contains(QStringLiteral("version")))
        return;
    if (!ZvUpgradeRequest::checkVersion(AppText("app_version"),
                                        offer.value(QStringLiteral("version")).toString(),
                                        offer.value(QStringLiteral("min_ver")).toString(),
                                        offer.value(QStringLiteral("max_ver")).toString()))
        return;
    if (!ZvUpgradeRequest::checkChannel(AppText("channel").toLower(),
                                        offer.value(QStringLiteral("channel")).toString().toLower()))
        return;
    if (!offer.contains(QStringLiteral("type")))
        return;
    // Types 1 and 3, like 0, match neither branch below and raise no prompt.
    const int type = ZvUpgradeRequest::TypeValue(offer.value(QStringLiteral("type")));
    if (type == ZvUpgradeRequest::kUpgrade_Force) {
        emit SignalAutoCheckUpdate(objData);
    } else if (type == ZvUpgradeRequest::kUpgrade_Popup) {
        // Once a calendar day. A date that is not today (missing, unreadable, earlier, or later
        // after the clock was set back) prompts and is replaced by today.
        const QDate today = QDate::currentDate();
        if (ReadDauDate() == today)
            return;
        // Stored before the signal, so a result arriving while a receiver is still busy finds
        // today's date.
        ZvUtils::ZvFilePath::WriteFileData(ZvUpgradeRequest::DauFilePath(),
                                           today.toString(QStringLiteral("yyyy-MM-dd")));
        emit SignalAutoCheckUpdate(objData);
    }
}
