#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <mutex>

namespace QtAV {

// The master clock of a player, in seconds of media time counted from the container start.
// The external clock runs on the system's monotonic clock at the player's speed; the audio
// clock follows the times an audio output reports (updateValue) and runs on the system clock in
// between. Without an audio output the audio clock behaves as the external clock. Every call
// is thread-safe: the decoding threads read it, the GUI thread drives it.
//
// The clock carries the serial of the position it times (each seek starts a new one). The
// writes a player's threads make for a position (the heard time of the sound, the first picture
// after a seek, the end of a hold) name their serial and are ignored once the clock has moved
// on, so a thread that lags behind a seek never moves the clock of the newer position.
class AVClock : public QObject
{
    Q_OBJECT
public:
    enum ClockType {
        AudioClock = 0,
        ExternalClock = 1,
        VideoClock = 2,
    };
    Q_ENUM(ClockType)

    explicit AVClock(QObject* parent = nullptr);

    void setClockType(ClockType type);
    ClockType clockType() const;
    // With auto on, the player picks the clock type itself (audio when it has an open audio
    // output, else external).
    void setClockAuto(bool automatic);
    bool isClockAuto() const;

    // Current media time in seconds.
    double value() const;
    // Sets the current media time (seconds); the clock keeps running from there.
    void updateValue(double seconds);
    // Sets the external clock to ms milliseconds, e.g. when switching from audio to external so
    // that the clock continues from the picture shown.
    void updateExternalClock(qint64 ms);
    // Time (seconds) of the picture shown last.
    double videoTime() const;
    void updateVideoTime(double seconds);
    // Media time the clock started from (0: positions are counted from the container start).
    double initialValue() const;
    void setInitialValue(double seconds);

    void setSpeed(double speed);
    double speed() const;

    // User pause.
    void pause(bool paused);
    bool isPaused() const;
    // Held while a seek or the first picture is awaited; the player uses it so that the
    // clock does not run ahead of a picture that is still being decoded.
    void setHeld(bool held);
    bool isHeld() const;
    // Held while the media waits for data (a network stream that ran short): the clock stops
    // where the pictures and sound stopped, at seconds when it has run past them (never moved
    // forward), and goes on from there when the wait ends. Independent of the user's pause and
    // of the hold for a seek.
    void startWaiting(double seconds);
    void endWaiting();
    bool isWaiting() const;
    bool isRunning() const;

    // The serial of the position timed (0 after reset()).
    int serial() const;
    // A seek: the clock holds at seconds and times the position with this serial from here on.
    void seekTo(double seconds, int serial);
    // The sound of serial was heard up to seconds: the clock goes on from there. Ignored (false)
    // when the clock times another serial, or is paused, held or waiting.
    bool syncTo(double seconds, int serial);
    // The first picture of serial is at seconds: the clock moves forward to it if it is behind.
    // False (nothing changed) when the clock times another serial.
    bool advanceTo(double seconds, int serial);
    // Ends the hold for serial (any serial when it is negative); false when the clock times
    // another one.
    bool release(int serial);

    void reset();

private:
    double valueLocked() const;
    void rebase(); // folds the elapsed time into m_base

    mutable std::mutex m_mutex;
    ClockType m_type = AudioClock;
    bool m_auto = true;
    double m_base = 0;   // media time at m_timer's start
    double m_speed = 1.0;
    double m_videoTime = 0;
    double m_initial = 0;
    bool m_paused = false;
    bool m_held = false;
    bool m_waiting = false;
    int m_serial = 0;
    QElapsedTimer m_timer;
};

} // namespace QtAV
