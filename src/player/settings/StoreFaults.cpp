#include "StoreFaults.h"

#include "LoggerObject.h"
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

void ShowWhenWindow(Store store, int retriesLeft)
{
    QWidget* window = PlayerWindow();
    if (!window) {
        if (retriesLeft > 0)
            QTimer::singleShot(kWindowRetryMs, qApp, [store, retriesLeft] { ShowWhenWindow(store, retriesLeft - 1); });
        return;
    }
    ZvWidgets::ZvToastWidget::ShowToastText(window->mapToGlobal(QPoint(16, 60)), UnsavedText(store), kToastMs);
}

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
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    QMetaObject::invokeMethod(
        qApp, [store] { ShowWhenWindow(store, kWindowRetries); }, Qt::QueuedConnection);
}

} // namespace StoreFaults
