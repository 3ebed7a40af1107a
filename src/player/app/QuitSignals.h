#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal on the GUI thread (the handler only
// writes one byte into a socket pair), so that they end the program through its normal quit
// path. When the GUI thread does not take the signal within two seconds (it is stuck), the
// process ends with the signal all the same.
class QuitSignals : public QObject
{
    Q_OBJECT
public:
    explicit QuitSignals(QObject* parent = nullptr);
    ~QuitSignals() override;

    bool IsInstalled() const { return m_notifier != nullptr; }

signals:
    void SignalQuitRequested(int signalNumber);

private:
    void OnReadable();

    QSocketNotifier* m_notifier = nullptr;
};
