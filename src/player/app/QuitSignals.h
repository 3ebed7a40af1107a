#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal on the GUI thread (the handler only
// writes one byte into a socket pair), so that they end the program through its normal quit
// path. When the GUI thread does not take the signal within two seconds (it is stuck), the
// process ends with the signal all the same, unless the event loop has already ended: from
// LoopEnded on, teardown runs to its end whatever signal comes. The two seconds count from the
// first turn of the event loop: a signal that comes while the program still starts (however
// long building the window takes) waits for the loop, then quits the normal way.
class QuitSignals : public QObject
{
    Q_OBJECT
public:
    explicit QuitSignals(QObject* parent = nullptr);
    ~QuitSignals() override;

    bool IsInstalled() const { return m_notifier != nullptr; }

    // The event loop has ended: a quit signal taken meanwhile or arriving from now on no
    // longer ends the process after the two seconds, so that teardown is never cut short.
    void LoopEnded();

signals:
    void SignalQuitRequested(int signalNumber);

private:
    void OnReadable();
    void OnLoopRunning();

    QSocketNotifier* m_notifier = nullptr;
};
