#pragma once

// What the tests of the libVLC engine share: a host window with the engine in it, the clips
// they play, and ways to look at the pictures the engine's widget paints.

#include "QtVlcMedia.h"
#include "TestSupport.h"
#include "VlcMediaPlayer.h"
#include "VlcVideoSink.h"
#include "VlcWidgetVideo.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

namespace VlcTest {

const int kWait = 15000;

// No sound server on the test machines: libVLC's silent output keeps the audio clock.
// (Set ZV_VLC_AOUT, even empty for libVLC's own choice, to run against another output.)
inline void UseSilentOutput()
{
    if (!qEnvironmentVariableIsSet("ZV_VLC_AOUT"))
        qputenv("ZV_VLC_AOUT", "adummy");
}

// A host widget with the engine's video widget in its layout, as the player surface does.
struct Host
{
    QWidget window;
    QtVlcMedia engine;

    Host()
    {
        engine.InitMedia(&window, 0, false, 0);
        if (engine.MediaWidget()) {
            auto* layout = new QVBoxLayout(&window);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(engine.MediaWidget());
        }
        window.resize(320, 240);
        window.show();
    }

    VlcWidgetVideo* widget() { return qobject_cast<VlcWidgetVideo*>(engine.MediaWidget()); }
    VlcMediaPlayer* player() { return widget() ? widget()->mediaPlayer() : nullptr; }

    bool playAndWaitStarted(const QString& path, const QVariantMap& options = {})
    {
        QSignalSpy started(&engine, SIGNAL(SignalMediaStarted()));
        engine.PlayMediaFile(path, options);
        return started.wait(kWait);
    }
};

inline QVariantMap Video(const QString& path)
{
    return QVariantMap{{"path", path}, {"is_video", true}};
}

// A clip of test pictures at 25 a second with a sine tone, of a size and a length in seconds.
inline QString toneClip(const QString& name, const QString& size, int seconds)
{
    const QString duration = QString::number(seconds);
    return ZvTest::MakeFixture(
        name, {"-f", "lavfi", "-i", QStringLiteral("testsrc=size=%1:rate=25:duration=%2").arg(size, duration), "-f",
               "lavfi", "-i", QStringLiteral("sine=frequency=440:duration=%1").arg(duration), "-c:v", "libx264",
               "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest"});
}

// One second of 320x240 video with sound: short enough to play to its end in every run.
inline QString shortClip()
{
    return toneClip("vlc_1s.mp4", "320x240", 1);
}

// Ten seconds, small: long enough never to end while a test works with it.
inline QString longClip()
{
    return toneClip("vlc_10s.mp4", "160x120", 10);
}

// The pictures a libVLC video widget paints, in order: each a stand-in of a seek (the key frame
// before its place) or libVLC's own picture.
class PaintRecorder : public QObject
{
public:
    struct Paint
    {
        bool standIn;
        QImage image;
        qint64 ms; // since the recorder was made
    };
    explicit PaintRecorder(VlcWidgetVideo* widget) : m_widget(widget)
    {
        m_clock.start();
        widget->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            const bool standIn = m_widget->showsSeekPicture();
            const QImage image = standIn ? m_widget->seekPicture() : m_widget->videoSink()->acquire();
            if (!image.isNull() && (paints.isEmpty() || paints.last().standIn != standIn
                                    || paints.last().image.cacheKey() != image.cacheKey()))
                paints.append({standIn, image.copy(), m_clock.elapsed()});
        }
        return false;
    }
    QVector<Paint> paints;

private:
    VlcWidgetVideo* m_widget;
    QElapsedTimer m_clock;
};

// Counts the paint events of a widget.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    int paints = 0;
};

// Pixels of a picture in a subtitle's colour (bright yellow or white on the dark clips below).
inline int SubtitlePixels(const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            count += qRed(row[x]) > 180 && qGreen(row[x]) > 180 ? 1 : 0;
    }
    return count;
}

// Waits until libVLC hands over no new picture for a while (the ones on their way when
// pausing or seeking are through).
inline bool Settled(VlcVideoSink* sink)
{
    return QTest::qWaitFor(
        [&] {
            const quint64 before = sink->frameCount();
            QTest::qWait(400);
            return sink->frameCount() == before;
        },
        kWait);
}

// Plays clip until libVLC's time reaches ms, pauses it and waits until the paused picture has
// settled; false when any of it did not come.
template <typename HostT>
bool PlayThenPauseAt(HostT& host, const QString& clip, qint64 ms)
{
    if (!host.playAndWaitStarted(clip, Video(clip))
        || !QTest::qWaitFor([&] { return host.player()->time() >= ms; }, kWait))
        return false;
    host.engine.PauseMediaPlay(true);
    return QTest::qWaitFor([&] { return host.player()->state() == Vlc::Paused; }, kWait)
        && Settled(host.widget()->videoSink().get());
}

} // namespace VlcTest
