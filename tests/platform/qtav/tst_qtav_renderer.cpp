// The raster renderer: where the picture lands for each aspect mode and orientation, its
// colour adjustments, and a renderer that goes away before its player.

#include "PlayerTestSupport.h"
#include "QtAV.h"

#include <QSignalSpy>
#include <memory>

using namespace QtAV;

namespace {

// 320x240, four coloured quarters: red top left, green top right, blue bottom left, white
// bottom right.
QString QuartersClip()
{
    // Each quarter is 160x120, so the seams lie on even rows and columns and yuv420p's halved
    // chroma doesn't mix two colours in one sample. With -qp 0 the encoder adds next to no colour
    // error of its own. One second at 25 pictures a second puts a picture every 40 ms, and the
    // seeks to 200 and 520 land exactly on pictures 5 and 13.
    return ZvTest::MakeFixture(
        QStringLiteral("qtav_quarters.mp4"),
        {"-f", "lavfi", "-i",
         "color=c=red:s=160x120:r=25:d=1[a];color=c=lime:s=160x120:r=25:d=1[b];"
         "color=c=blue:s=160x120:r=25:d=1[c];color=c=white:s=160x120:r=25:d=1[d];"
         "[a][b]hstack[t];[c][d]hstack[u];[t][u]vstack[out0]",
         "-c:v", "libx264", "-preset", "ultrafast", "-qp", "0", "-pix_fmt", "yuv420p"});
}

enum Colour { Red, Green, Blue, White, Black };

// The limits are loose because the colours have been through YUV and back and rarely return as
// exact 0 or 255. The accepted ranges don't overlap, so a pixel passes for one colour at most, and
// a blend of two quarters passes for none.
bool Is(QRgb px, Colour c)
{
    const int r = qRed(px), g = qGreen(px), b = qBlue(px);
    switch (c) {
    case Red: return r > 200 && g < 60 && b < 60;
    case Green: return g > 200 && r < 60 && b < 60;
    case Blue: return b > 200 && r < 60 && g < 60;
    case White: return r > 220 && g > 220 && b > 220;
    case Black: return r < 20 && g < 20 && b < 20;
    }
    return false;
}

QString Describe(QRgb px)
{
    return QStringLiteral("(%1,%2,%3)").arg(qRed(px)).arg(qGreen(px)).arg(qBlue(px));
}

} // namespace

// QTest's addColumn and QFETCH carry values through QVariant, so the enum has to be a known
// metatype before geometry_data() can use it as a column.
Q_DECLARE_METATYPE(VideoRenderer::OutAspectRatioMode)

class TestRenderer : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<AVPlayer> m_player;
    std::unique_ptr<WidgetRenderer> m_renderer;

    // Leaves the player paused with a valid picture in the renderer. The 600x300 size is wider
    // than the 4:3 clip, so keeping the aspect leaves bars at both sides that geometry() can look
    // at. The result is returned rather than checked here, because a failed QVERIFY would only
    // leave this helper and not the test.
    bool ShowFirstPicture()
    {
        m_player = std::make_unique<AVPlayer>();
        m_renderer = std::make_unique<WidgetRenderer>();
        m_renderer->resize(600, 300);
        m_player->setRenderer(m_renderer.get());
        // The spy has to exist before play(), or a start announced early would be missed.
        QSignalSpy started(m_player.get(), &AVPlayer::started);
        m_player->play(QuartersClip());
        if (!started.wait(10000))
            return false;
        // The clip lasts only one second, and a stop clears the renderer's picture; pausing keeps
        // a picture there for as long as a test needs it.
        m_player->pause(true);
        return QTest::qWaitFor([&] { return m_renderer->currentFrame().isValid(); }, 10000);
    }

private slots:
    void init() { QVERIFY(ShowFirstPicture()); }
    void cleanup()
    {
        // The player goes first, while its renderer still exists. The opposite order is the
        // subject of rendererDeletedFirst(), after which the second reset finds nothing to delete.
        m_player.reset();
        m_renderer.reset();
    }

    // Without an OpenGL context (the offscreen platform) every id gives the raster renderer.
    void rendererKinds()
    {
        QVERIFY(!GLWidgetRenderer::isAvailable());
        QVERIFY(GLWidgetRenderer::glRenderer().isEmpty());
        QVERIFY(!GLWidgetRenderer::isSoftwareRasterizer());
        for (VideoRendererId id : {VideoRendererId_Widget, VideoRendererId_OpenGLWidget, VideoRendererId_GLWidget2}) {
            // create() hands over ownership, so each renderer is deleted at the end of its round.
            std::unique_ptr<VideoRenderer> r(VideoRenderer::create(id));
            QVERIFY(r);
            QVERIFY(dynamic_cast<WidgetRenderer*>(r.get()));
            // The renderer reports the id it was asked for, although the class behind all three is
            // the same.
            QCOMPARE(r->id(), id);
            QVERIFY(r->widget());
            QCOMPARE(r->opengl()->openGLContext(), nullptr);
        }
        // An unknown id gives no renderer, not the raster one as a fallback.
        QCOMPARE(VideoRenderer::create(12345), nullptr);
    }

    void geometry_data()
    {
        QTest::addColumn<VideoRenderer::OutAspectRatioMode>("mode");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QList<int>>("corners"); // colours at top left, top right, bottom left, bottom right
        // A 4:3 picture 300 high is 400 wide, and (600 - 400) / 2 leaves 100 at each side.
        const QRect own(100, 0, 400, 300);
        QTest::newRow("video aspect") << VideoRenderer::VideoAspectRatio << 0.0 << 0 << own
                                      << QList<int>{Red, Green, Blue, White};
        QTest::newRow("fill the renderer") << VideoRenderer::RendererAspectRatio << 0.0 << 0 << QRect(0, 0, 600, 300)
                                           << QList<int>{Red, Green, Blue, White};
        QTest::newRow("custom 1:1") << VideoRenderer::CustomAspectRation << 1.0 << 0 << QRect(150, 0, 300, 300)
                                    << QList<int>{Red, Green, Blue, White};
        // 300 * 16 / 9 is 533.3 wide, leaving about 33.5 at each side; geometry() allows one pixel
        // for such halves.
        QTest::newRow("custom 16:9") << VideoRenderer::CustomAspectRation << 16.0 / 9.0 << 0 << QRect(34, 0, 533, 300)
                                     << QList<int>{Red, Green, Blue, White};
        // A quarter turn makes the picture 3:4, so 300 high gives 225 wide, at 187.5 from the
        // left. Turning left brings the old right edge to the top: green, then white.
        QTest::newRow("turned left 90") << VideoRenderer::VideoAspectRatio << 0.0 << 90 << QRect(188, 0, 225, 300)
                                        << QList<int>{Green, White, Red, Blue};
        QTest::newRow("turned 180") << VideoRenderer::VideoAspectRatio << 0.0 << 180 << own
                                    << QList<int>{White, Blue, Green, Red};
        QTest::newRow("turned 270") << VideoRenderer::VideoAspectRatio << 0.0 << 270 << QRect(188, 0, 225, 300)
                                    << QList<int>{Blue, Red, White, Green};
        QTest::newRow("360 as 0") << VideoRenderer::VideoAspectRatio << 0.0 << 360 << own
                                  << QList<int>{Red, Green, Blue, White};
        QTest::newRow("turned right (-90)") << VideoRenderer::VideoAspectRatio << 0.0 << -90 << QRect(188, 0, 225, 300)
                                            << QList<int>{Blue, Red, White, Green};
    }

    void geometry()
    {
        QFETCH(VideoRenderer::OutAspectRatioMode, mode);
        QFETCH(double, ratio);
        QFETCH(int, orientation);
        QFETCH(QRect, rect);
        QFETCH(QList<int>, corners);
        // A ratio of 0 in a row means that none is set. The mode is set after the ratio, so the
        // row's own mode is the last word.
        if (ratio > 0)
            m_renderer->setOutAspectRatio(ratio);
        m_renderer->setOutAspectRatioMode(mode);
        QVERIFY(m_renderer->setOrientation(orientation));
        // The angle reads back as it was given: 360 stays 360 and -90 stays -90, though they draw
        // like 0 and 270.
        QCOMPARE(m_renderer->orientation(), orientation);
        const QRect got = m_renderer->videoRect();
        // Only x and width may be off by one, from rounding; every row fills the full height, so y
        // and height must match exactly.
        QVERIFY2(qAbs(got.x() - rect.x()) <= 1 && qAbs(got.width() - rect.width()) <= 1 && got.y() == rect.y()
                     && got.height() == rect.height(),
                 qPrintable(QStringLiteral("got %1,%2 %3x%4").arg(got.x()).arg(got.y()).arg(got.width()).arg(got.height())));

        const QImage shot = m_renderer->grab().toImage();
        // Equal sizes also mean one image pixel per widget unit, so the widget coordinates below
        // can be used directly in the image.
        QCOMPARE(shot.size(), QSize(600, 300));
        // One and three quarters along each side hit the middle of each coloured quarter, far from
        // the seams. For the 400x300 picture at 100,0 the points are (200,75), (400,75), (200,225)
        // and (400,225).
        const int dx = rect.width() / 4, dy = rect.height() / 4;
        const QPoint points[4] = {rect.topLeft() + QPoint(dx, dy), rect.topLeft() + QPoint(3 * dx, dy),
                                  rect.topLeft() + QPoint(dx, 3 * dy), rect.topLeft() + QPoint(3 * dx, 3 * dy)};
        for (int i = 0; i < 4; ++i) {
            const QRgb px = shot.pixel(points[i]);
            QVERIFY2(Is(px, Colour(corners[i])), qPrintable(QStringLiteral("corner %1: %2").arg(i).arg(Describe(px))));
        }
        // black outside the picture
        if (rect.x() > 4) {
            QVERIFY(Is(shot.pixel(rect.x() / 2, 150), Black));
            // QRect::right() is the last column inside, x + width - 1. For the 400 wide picture
            // that is 499, so the pixel looked at is 499 + 101 / 2 = 549, the middle of the right
            // bar.
            QVERIFY(Is(shot.pixel(rect.right() + (600 - rect.right()) / 2, 150), Black));
        }
    }

    void refusedValues()
    {
        // A bad angle is refused and the old one stays, whereas a brightness out of range is
        // accepted and limited to 1.
        QVERIFY(!m_renderer->setOrientation(45));
        QCOMPARE(m_renderer->orientation(), 0);
        m_renderer->setOutAspectRatio(-1);
        QCOMPARE(m_renderer->outAspectRatio(), 0.0);
        m_renderer->setBrightness(5);
        QCOMPARE(m_renderer->brightness(), 1.0);
    }

    void colour_data()
    {
        QTest::addColumn<QList<double>>("adjust"); // brightness, contrast, hue, saturation
        QTest::addColumn<bool>("onPlayer");
        // Selects the expectation in the switch of colour(); two rows share 1 because brightness
        // set on either object must look the same.
        QTest::addColumn<int>("which");
        QTest::newRow("neutral") << QList<double>{0, 0, 0, 0} << false << 0;
        QTest::newRow("brightest") << QList<double>{1, 0, 0, 0} << false << 1;
        QTest::newRow("darkest") << QList<double>{-1, 0, 0, 0} << false << 2;
        QTest::newRow("no contrast") << QList<double>{0, -1, 0, 0} << false << 3;
        QTest::newRow("no saturation") << QList<double>{0, 0, 0, -1} << false << 4;
        QTest::newRow("hue half a turn") << QList<double>{0, 0, 1, 0} << false << 5;
        QTest::newRow("player brightness adds") << QList<double>{1, 0, 0, 0} << true << 1;
    }

    void colour()
    {
        QFETCH(QList<double>, adjust);
        QFETCH(bool, onPlayer);
        QFETCH(int, which);
        if (onPlayer) {
            // The player counts brightness in whole hundredths, so 1.0 becomes 100. The renderer's
            // own value must stay 0: the player's share is added in drawing, not written over it.
            m_player->setBrightness(int(adjust[0] * 100));
            QCOMPARE(m_renderer->brightness(), 0.0);
        } else {
            m_renderer->setBrightness(adjust[0]);
            m_renderer->setContrast(adjust[1]);
            m_renderer->setHue(adjust[2]);
            m_renderer->setSaturation(adjust[3]);
        }
        const QImage shot = m_renderer->grab().toImage();
        const QRgb px = shot.pixel(150, 75); // inside the red quarter
        const int r = qRed(px), g = qGreen(px), b = qBlue(px);
        bool ok = false;
        switch (which) {
        case 0: ok = Is(px, Red); break;
        case 1: ok = Is(px, White); break;
        case 2: ok = Is(px, Black); break;
        // With no contrast every channel falls to middle grey, whatever the colour was.
        case 3: ok = qAbs(r - 128) < 20 && qAbs(g - 128) < 20 && qAbs(b - 128) < 20; break;
        // Without saturation only the luma is left, and pure red has 0.299 * 255, about 76.
        case 4: ok = qAbs(r - g) < 10 && qAbs(g - b) < 10 && qAbs(r - 76) < 20; break;
        // Half a turn of the hue takes red to its opposite, cyan: little red, with green and blue
        // alike high.
        case 5: ok = r < 40 && g > 120 && b > 120; break;
        }
        QVERIFY2(ok, qPrintable(Describe(px)));
    }

    void paintsWhenShown()
    {
        QSignalSpy painted(m_renderer.get(), &WidgetRenderer::framePainted);
        m_renderer->show();
        QVERIFY(painted.wait(5000));
        QSignalSpy seeks(m_player.get(), &AVPlayer::seekFinished);
        m_player->seek(520);
        QVERIFY(seeks.wait(5000));
        // The signal's first argument is the picture's time in ms. Earlier paints are in the spy
        // too, so only the last one counts, and it may come after seekFinished.
        QTRY_VERIFY_WITH_TIMEOUT(!painted.isEmpty() && painted.last().first().toLongLong() == 520, 5000);
    }

    // Pictures for a hidden (or minimised) renderer are not made ready for painting; shown
    // again, the current picture is painted all the same.
    void hiddenGetsPicturesUnmade()
    {
        QSignalSpy painted(m_renderer.get(), &WidgetRenderer::framePainted);
        QSignalSpy seeks(m_player.get(), &AVPlayer::seekFinished);
        m_renderer->show();
        QVERIFY(painted.wait(5000));
        m_player->seek(200);
        QVERIFY(seeks.wait(5000));
        // Frame timestamps are in seconds while seek() takes ms, hence 0.2 for 200.
        QTRY_VERIFY_WITH_TIMEOUT(qAbs(m_renderer->currentFrame().timestamp() - 0.2) < 0.001, 5000);
        QVERIFY(!m_renderer->currentFrame().prepared().image.isNull());

        m_renderer->hide();
        m_player->seek(520);
        QVERIFY(seeks.wait(5000));
        QTRY_VERIFY_WITH_TIMEOUT(qAbs(m_renderer->currentFrame().timestamp() - 0.52) < 0.001, 5000);
        QVERIFY(m_renderer->currentFrame().prepared().image.isNull());

        // Forgets the paints from before the hiding, so the 520 awaited next can only come from
        // the renderer being shown again.
        painted.clear();
        m_renderer->show();
        QTRY_VERIFY_WITH_TIMEOUT(!painted.isEmpty() && painted.last().first().toLongLong() == 520, 5000);
        const QImage shot = m_renderer->grab().toImage();
        const QRect r = m_renderer->videoRect();
        QVERIFY2(Is(shot.pixel(r.left() + r.width() / 4, r.top() + r.height() / 4), Red),
                 qPrintable(Describe(shot.pixel(r.left() + r.width() / 4, r.top() + r.height() / 4))));
    }

    void rendererDeletedFirst()
    {
        m_player->pause(false);
        QTRY_VERIFY_WITH_TIMEOUT(m_player->position() > 100, 5000);
        m_renderer.reset(); // while pictures keep coming
        QCOMPARE(m_player->renderer(), nullptr);
        const qint64 at = m_player->position();
        // The clip is so short that it may end before another 100 ms pass; either outcome shows
        // that playback went on without a renderer.
        QTRY_VERIFY_WITH_TIMEOUT(m_player->position() > at + 100 || !m_player->isPlaying(), 5000);
        QSignalSpy seeks(m_player.get(), &AVPlayer::seekFinished);
        m_player->seek(200);
        QVERIFY(seeks.wait(5000));
        // a new renderer shows the current picture at once
        WidgetRenderer other;
        m_player->setRenderer(&other);
        // Checked with no wait in between, so setRenderer() itself has to hand the picture over.
        QVERIFY(other.currentFrame().isValid());
        m_player->stop();
        QVERIFY(!other.currentFrame().isValid()); // cleared at the stop
    }
};

ZV_TEST_MAIN(TestRenderer)
#include "tst_qtav_renderer.moc"
