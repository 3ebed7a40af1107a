#include "StoreFaults.h"

#include "LoggerObject.h"
#include "ZvStoreFile.h"
#include "ZvTipWidget.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <atomic>

namespace StoreFaults {
namespace {

constexpr int kToastMs = 4000;
constexpr int kWindowRetryMs = 500;
constexpr int kWindowRetries = 120; // a minute of waiting for a window to be shown

std::atomic_bool g_told[2];
std::atomic_bool g_toldAside[2];

// The window the toast belongs on: the active one, else the first shown main window.
QWidget* PlayerWindow()
{
    if (QWidget* active = QApplication::activeWindow())
        return active;
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows) {
        if (w->isVisible() && w->windowType() == Qt::Window)
            return w;
    }
    return nullptr;
}

using TextOf = QString (*)(Store);

// Shows the store's text once a window is there, made as it is shown (in the language of
// that moment: a store is read before the user's language is loaded).
void ShowWhenWindow(Store store, TextOf text, int retriesLeft)
{
    QWidget* window = PlayerWindow();
    if (!window) {
        if (retriesLeft > 0)
            QTimer::singleShot(kWindowRetryMs, qApp,
                               [store, text, retriesLeft] { ShowWhenWindow(store, text, retriesLeft - 1); });
        return;
    }
    ZvWidgets::ZvToastWidget::ShowToastText(window, QPoint(16, 60), text(store), kToastMs);
}

void Tell(Store store, TextOf text)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    QMetaObject::invokeMethod(
        qApp, [store, text] { ShowWhenWindow(store, text, kWindowRetries); }, Qt::QueuedConnection);
}

// A FIFO, a folder or a device that stood in a store's place: set aside, it is told as a
// damaged file is; one that cannot be moved keeps the store from being saved.
void ReportStoreFile(const QString& path, bool setAside)
{
    const Store store = path.endsWith(QLatin1String("/avfiles.json")) ? Store::Playlist : Store::Settings;
    if (setAside)
        ReportSetAside(store);
    else
        ReportUnsaved(store);
}

// Every program and test that links the stores tells the user of what was found in their place.
const bool g_reporterSet = (ZvUtils::ZvStoreFile::SetReporter(&ReportStoreFile), true);

} // namespace

QString UnsavedText(Store store)
{
    if (store == Store::Settings)
        return QCoreApplication::translate("MainTranslate",
                                           "Settings cannot be saved: the folder is read-only or the disk is full");
    return QCoreApplication::translate("MainTranslate",
                                       "The playlist cannot be saved: the folder is read-only or the disk is full");
}

void ReportUnsaved(Store store)
{
    if (g_told[store == Store::Settings ? 0 : 1].exchange(true))
        return;
    ZvUtils::LoggerObject::error(store == Store::Settings ? "settings cannot be saved: the user is told"
                                                          : "playlist cannot be saved: the user is told");
    Tell(store, &UnsavedText);
}

QString SetAsideText(Store store)
{
    if (store == Store::Settings)
        return QCoreApplication::translate(
            "MainTranslate", "The settings file was damaged and has been reset; the damaged file is kept beside it");
    return QCoreApplication::translate(
        "MainTranslate", "The playlist file was damaged; what could not be read is kept in a file beside it");
}

void ReportSetAside(Store store)
{
    if (g_toldAside[store == Store::Settings ? 0 : 1].exchange(true))
        return;
    ZvUtils::LoggerObject::error(store == Store::Settings ? "a damaged settings file was set aside: the user is told"
                                                          : "a damaged playlist file was set aside: the user is told");
    Tell(store, &SetAsideText);
}

} // namespace StoreFaults
