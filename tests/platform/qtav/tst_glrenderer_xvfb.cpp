// The OpenGL renderer under an X server (Mesa's software rasteriser): it is not chosen there
// (the raster renderer costs less CPU) unless asked for, and, made directly, paints what the
// raster renderer paints, for every pixel format path, colour matrix and range,
// picture adjustment and orientation (the stream's display matrix and the user's turn); it
// survives a move to another window and draws painting filters on top.

#include "PlayerTestSupport.h"
#include "QtAV.h"

#include <QPainter>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QHash>
#include <QSignalSpy>
#include <memory>

using namespace QtAV;

namespace {

const QSize kArea(480, 300);

// 320x240, four coloured quarters: red top left, green top right, blue bottom left, white
// bottom right.
QString QuartersClip(int seconds = 1)
{
    const QString d = QString::number(seconds);
    return ZvTest::MakeFixture(
        seconds == 1 ? QStringLiteral("glr_quarters.mp4") : QStringLiteral("glr_quarters_%1s.mp4").arg(seconds),
        {"-f", "lavfi", "-i",
         QStringLiteral("color=c=red:s=160x120:r=25:d=%1[a];color=c=lime:s=160x120:r=25:d=%1[b];"
                        "color=c=blue:s=160x120:r=25:d=%1[c];color=c=white:s=160x120:r=25:d=%1[d];"
                        "[a][b]hstack[t];[c][d]hstack[u];[t][u]vstack[out0]")
             .arg(d),
         "-c:v", "libx264", "-preset", "ultrafast", "-qp", "0", "-pix_fmt", "yuv420p"});
}

// The quarters stored as they are, with a display matrix from the "rotate" tag (as a phone
// stores an upright picture): shown upright they are 240x320.
QString RotatedQuarters(int rotate)
{
    const QString stored = QuartersClip();
    if (stored.isEmpty())
        return QString();
    return ZvTest::MakeFixture(QStringLiteral("glr_quarters_rotate%1.mp4").arg(rotate),
                               {"-i", stored, "-c", "copy", "-metadata:s:v", QStringLiteral("rotate=%1").arg(rotate)});
}

// A busy picture (gradients, colours, text) in the given pixel format, stored raw where the
// format is not one H.264 keeps (so the decoder hands out exactly that format).
QString Busy(const QString& pixFmt, const QString& matrix = QStringLiteral("bt601"),
             const QString& range = QStringLiteral("tv"))
{
    const QString source = QStringLiteral("testsrc2=size=320x240:rate=5:duration=0.4,format=rgb24,"
                                          "scale=out_color_matrix=%1:out_range=%2,format=%3")
                               .arg(matrix, range, pixFmt);
    const QString colorspace = matrix == QLatin1String("bt709") ? QStringLiteral("bt709") : QStringLiteral("smpte170m");
    QStringList args{"-f", "lavfi", "-i", source, "-colorspace", colorspace, "-color_range", range};
    QString name = QStringLiteral("glr_busy_%1_%2_%3").arg(pixFmt, matrix, range);
    if (pixFmt == QLatin1String("yuv420p")) {
        args << "-c:v" << "libx264" << "-preset" << "ultrafast" << "-qp" << "0";
        name += QStringLiteral(".mp4");
    } else {
        args << "-c:v" << "rawvideo";
        name += QStringLiteral(".nut");
    }
    return ZvTest::MakeFixture(name, args);
}

// A flat colour given in RGB, stored as 4:2:0 with the given matrix and range.
QString Flat(QRgb colour, const QString& matrix, const QString& range)
{
    const QString name = QStringLiteral("glr_flat_%1_%2_%3.mp4").arg(colour & 0xffffff, 6, 16, QLatin1Char('0')).arg(matrix, range);
    const QString source = QStringLiteral("color=c=0x%1:s=64x64:r=5:d=0.4,format=rgb24,"
                                          "scale=out_color_matrix=%2:out_range=%3,format=yuv420p")
                               .arg(colour & 0xffffff, 6, 16, QLatin1Char('0'))
                               .arg(matrix, range);
    const QString colorspace = matrix == QLatin1String("bt709") ? QStringLiteral("bt709") : QStringLiteral("smpte170m");
    return ZvTest::MakeFixture(name, {"-f", "lavfi", "-i", source, "-colorspace", colorspace, "-color_range", range,
                                      "-c:v", "libx264", "-preset", "ultrafast", "-qp", "0"});
}

// The first picture of a clip as the player hands it to a renderer (display turn included);
// kept for the next row that shows the same clip.
VideoFrame FirstPicture(const QString& path)
{
    static QHash<QString, VideoFrame> made;
    if (path.isEmpty())
        return VideoFrame();
    if (made.contains(path))
        return made.value(path);
    AVPlayer player;
    QSignalSpy started(&player, &AVPlayer::started);
    player.play(path);
    if (!started.wait(10000))
        return VideoFrame();
    player.pause(true);
    if (!QTest::qWaitFor([&] { return player.displayedFrame().isValid(); }, 10000))
        return VideoFrame();
    made.insert(path, player.displayedFrame());
    return player.displayedFrame();
}

struct Difference
{
    double mean = 0;    // mean absolute difference per channel
    double outliers = 0; // share of pixels with a channel off by more than 48
};

Difference Compare(const QImage& a, const QImage& b)
{
    Difference d;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    if (x.size() != y.size() || x.isNull())
        return {255, 1};
    qint64 sum = 0, far = 0;
    for (int row = 0; row < x.height(); ++row) {
        const QRgb* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const QRgb* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            const int dr = qAbs(qRed(p[col]) - qRed(q[col]));
            const int dg = qAbs(qGreen(p[col]) - qGreen(q[col]));
            const int db = qAbs(qBlue(p[col]) - qBlue(q[col]));
            sum += dr + dg + db;
            far += qMax(dr, qMax(dg, db)) > 48;
        }
    }
    const double pixels = double(x.width()) * x.height();
    d.mean = sum / (3 * pixels);
    d.outliers = far / pixels;
    return d;
}

QString Describe(QRgb px)
{
    return QStringLiteral("(%1,%2,%3)").arg(qRed(px)).arg(qGreen(px)).arg(qBlue(px));
}

bool Near(QRgb px, QRgb want, int tolerance)
{
    return qAbs(qRed(px) - qRed(want)) <= tolerance && qAbs(qGreen(px) - qGreen(want)) <= tolerance
        && qAbs(qBlue(px) - qBlue(want)) <= tolerance;
}

// Both renderers side by side, shown, fed the same picture and settings.
struct Pair
{
    WidgetRenderer raster;
    GLWidgetRenderer gl;

    bool show()
    {
        raster.resize(kArea);
        gl.resize(kArea);
        raster.move(0, 0);
        gl.move(kArea.width() + 20, 0);
        raster.show();
        gl.show();
        return QTest::qWaitForWindowExposed(&raster) && QTest::qWaitForWindowExposed(&gl);
    }
    void receive(const VideoFrame& f)
    {
        raster.receive(f);
        gl.receive(f);
    }
    void set(int orientation, const QList<double>& adjust)
    {
        for (VideoRenderer* r : {static_cast<VideoRenderer*>(&raster), static_cast<VideoRenderer*>(&gl)}) {
            r->setOrientation(orientation);
            r->setBrightness(adjust.value(0));
            r->setContrast(adjust.value(1));
            r->setHue(adjust.value(2));
            r->setSaturation(adjust.value(3));
        }
    }
};

// Paints a filled square in the top left corner of the picture.
class MarkFilter : public VideoFilter
{
public:
    void paint(QPainter& painter, const QRect& rect, const VideoFrame&) override
    {
        painter.fillRect(QRect(rect.topLeft(), QSize(20, 20)), QColor(255, 0, 255));
    }
};

} // namespace

class TestGLRenderer : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<Pair> m_pair; // shown once, for the rows of the comparisons

private slots:
    void initTestCase()
    {
        QVERIFY2(GLWidgetRenderer::isAvailable(), "no OpenGL context under the X server (Mesa missing?)");
        m_pair = std::make_unique<Pair>();
        QVERIFY(m_pair->show());
    }
    void cleanupTestCase() { m_pair.reset(); }

    // Xvfb's only OpenGL is Mesa's software rasteriser, where the shader's work lands on the
    // CPU: the OpenGL ids give the raster renderer, and the log says why (once). Tests and
    // benchmarks may still ask for the OpenGL renderer there.
    void rendererKinds()
    {
        const QString name = GLWidgetRenderer::glRenderer();
        QVERIFY2(GLWidgetRenderer::isSoftwareRasterizer(), qPrintable(QStringLiteral("GL_RENDERER \"%1\"").arg(name)));
        QVERIFY(!GLWidgetRenderer::softwareRasterizerAllowed());
        QTest::ignoreMessage(QtInfoMsg,
                             QRegularExpression(QStringLiteral("software.*\"%1\".*raster renderer")
                                                    .arg(QRegularExpression::escape(name))));
        for (VideoRendererId id : {VideoRendererId_OpenGLWidget, VideoRendererId_GLWidget2}) {
            std::unique_ptr<VideoRenderer> r(VideoRenderer::create(id));
            QVERIFY(dynamic_cast<WidgetRenderer*>(r.get()));
            QCOMPARE(r->id(), id);
            QCOMPARE(r->opengl()->openGLContext(), nullptr);
        }

        GLWidgetRenderer::setSoftwareRasterizerAllowed(true);
        const auto restore = qScopeGuard([] { GLWidgetRenderer::setSoftwareRasterizerAllowed(false); });
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("OpenGL on a software rasteriser.*as asked")));
        for (VideoRendererId id : {VideoRendererId_OpenGLWidget, VideoRendererId_GLWidget2}) {
            std::unique_ptr<VideoRenderer> r(VideoRenderer::create(id));
            QVERIFY(dynamic_cast<GLWidgetRenderer*>(r.get()));
            QCOMPARE(r->id(), id);
            QCOMPARE(r->opengl()->openGLContext(), nullptr); // until it is shown
            r->widget()->resize(64, 64);
            r->widget()->show();
            QVERIFY(QTest::qWaitForWindowExposed(r->widget()));
            QTRY_VERIFY(r->opengl()->openGLContext());
        }
        std::unique_ptr<VideoRenderer> raster(VideoRenderer::create(VideoRendererId_Widget));
        QVERIFY(dynamic_cast<WidgetRenderer*>(raster.get()));
        QCOMPARE(raster->opengl()->openGLContext(), nullptr);
    }

    // The OpenGL renderer is left out where GL_RENDERER names a software rasteriser; hardware
    // drivers that name LLVM (their shader compiler) are not among them.
    void softwareRasterizerNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("software");
        QTest::newRow("llvmpipe") << "llvmpipe (LLVM 15.0.6, 256 bits)" << true;
        QTest::newRow("llvmpipe behind Gallium") << "Gallium 0.4 on llvmpipe (LLVM 3.4, 128 bits)" << true;
        QTest::newRow("softpipe") << "softpipe" << true;
        QTest::newRow("classic swrast") << "Software Rasterizer" << true;
        QTest::newRow("swrast") << "Mesa swrast" << true;
        QTest::newRow("zink on lavapipe") << "zink (llvmpipe (LLVM 15.0.6, 256 bits))" << true;
        QTest::newRow("AMD with LLVM") << "AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)"
                                       << false;
        QTest::newRow("Intel") << "Mesa Intel(R) UHD Graphics 620 (KBL GT2)" << false;
        QTest::newRow("NVIDIA") << "NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2" << false;
        QTest::newRow("virgl") << "virgl (Intel(R) UHD Graphics 620)" << false;
        QTest::newRow("empty") << "" << false;
    }

    void softwareRasterizerNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, software);
        QCOMPARE(GLWidgetRenderer::isSoftwareRasterizerName(name), software);
    }

    // The same picture as the raster renderer within a small tolerance (the two scale and
    // place chroma a little differently at sharp edges).
    void sameAsRaster_data()
    {
        QTest::addColumn<QString>("clip");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QList<double>>("adjust"); // brightness, contrast, hue, saturation
        QTest::addColumn<QSize>("pictureSize");    // of the picture on screen, before scaling
        const QList<double> neutral{0, 0, 0, 0};
        const QSize wide(320, 240), tall(240, 320);
        QTest::newRow("4:2:0, upright") << QuartersClip() << 0 << neutral << wide;
        QTest::newRow("4:2:0, turned left") << QuartersClip() << 90 << neutral << tall;
        QTest::newRow("4:2:0, turned 180") << QuartersClip() << 180 << neutral << wide;
        QTest::newRow("4:2:0, turned right") << QuartersClip() << 270 << neutral << tall;
        QTest::newRow("display matrix 90") << RotatedQuarters(90) << 0 << neutral << tall;
        QTest::newRow("display matrix 90, turned left") << RotatedQuarters(90) << 90 << neutral << wide;
        QTest::newRow("display matrix 90, turned right") << RotatedQuarters(90) << -90 << neutral << wide;
        QTest::newRow("display matrix 270") << RotatedQuarters(270) << 0 << neutral << tall;
        QTest::newRow("busy BT.601") << Busy("yuv420p") << 0 << neutral << wide;
        QTest::newRow("busy BT.709") << Busy("yuv420p", "bt709") << 0 << neutral << wide;
        QTest::newRow("busy full range") << Busy("yuv420p", "bt601", "pc") << 0 << neutral << wide;
        QTest::newRow("NV12") << Busy("nv12") << 0 << neutral << wide;
        QTest::newRow("NV21") << Busy("nv21", "bt709") << 0 << neutral << wide;
        QTest::newRow("4:2:2") << Busy("yuv422p") << 0 << neutral << wide;
        QTest::newRow("4:4:4") << Busy("yuv444p", "bt709") << 0 << neutral << wide;
        QTest::newRow("10-bit 4:2:0 (converted)") << Busy("yuv420p10le", "bt709") << 0 << neutral << wide;
        QTest::newRow("RGB (converted)") << Busy("rgb24") << 0 << neutral << wide;
        QTest::newRow("grey (converted)") << Busy("gray") << 0 << neutral << wide;
        QTest::newRow("brightness") << Busy("yuv420p") << 0 << QList<double>{0.4, 0, 0, 0} << wide;
        QTest::newRow("darker") << Busy("yuv420p") << 0 << QList<double>{-0.3, 0, 0, 0} << wide;
        QTest::newRow("contrast") << Busy("yuv420p") << 0 << QList<double>{0, 0.5, 0, 0} << wide;
        QTest::newRow("hue") << Busy("yuv420p") << 0 << QList<double>{0, 0, 0.3, 0} << wide;
        QTest::newRow("saturation") << Busy("yuv420p") << 0 << QList<double>{0, 0, 0, -0.6} << wide;
        QTest::newRow("all four, turned") << Busy("yuv420p", "bt709") << 270 << QList<double>{0.1, -0.2, -0.5, 0.4}
                                          << tall;
    }

    void sameAsRaster()
    {
        QFETCH(QString, clip);
        QFETCH(int, orientation);
        QFETCH(QList<double>, adjust);
        QFETCH(QSize, pictureSize);
        QVERIFY(!clip.isEmpty());
        const VideoFrame frame = FirstPicture(clip);
        QVERIFY(frame.isValid());
        Pair& pair = *m_pair;
        pair.receive(frame);
        pair.set(orientation, adjust);

        // the picture upright (sizes swap for a sideways turn), scaled to fit the area
        const QRect rect = pair.gl.videoRect();
        QCOMPARE(rect, pair.raster.videoRect());
        const QSize expected = pictureSize.scaled(kArea, Qt::KeepAspectRatio);
        QVERIFY2(qAbs(rect.width() - expected.width()) <= 1 && qAbs(rect.height() - expected.height()) <= 1,
                 qPrintable(QStringLiteral("%1x%2").arg(rect.width()).arg(rect.height())));

        const QImage raster = pair.raster.grab().toImage();
        QSignalSpy painted(&pair.gl, &GLWidgetRenderer::framePainted);
        const QImage gl = pair.gl.grabFramebuffer();
        QCOMPARE(gl.size(), kArea);
        QVERIFY(!painted.isEmpty());
        const Difference d = Compare(raster, gl);
        qInfo("mean difference %.2f, outliers %.4f", d.mean, d.outliers);
        if (d.mean > 2.5 || d.outliers > 0.025) {
            raster.save(QStringLiteral("%1/raster.png").arg(ZvTest::TempHome()));
            gl.save(QStringLiteral("%1/gl.png").arg(ZvTest::TempHome()));
        }
        QVERIFY2(d.mean <= 2.5 && d.outliers <= 0.025,
                 qPrintable(QStringLiteral("mean %1, outliers %2").arg(d.mean).arg(d.outliers)));
    }

    // Upright quarters on screen for every way of getting there.
    void orientation_data()
    {
        QTest::addColumn<QString>("clip");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QList<QRgb>>("corners"); // top left, top right, bottom left, bottom right
        const QRgb red = qRgb(255, 0, 0), green = qRgb(0, 255, 0), blue = qRgb(0, 0, 255), white = qRgb(255, 255, 255);
        QTest::newRow("as stored") << QuartersClip() << 0 << QList<QRgb>{red, green, blue, white};
        QTest::newRow("turned left") << QuartersClip() << 90 << QList<QRgb>{green, white, red, blue};
        QTest::newRow("turned 180") << QuartersClip() << 180 << QList<QRgb>{white, blue, green, red};
        QTest::newRow("turned right") << QuartersClip() << 270 << QList<QRgb>{blue, red, white, green};
        // a display matrix turns the stored picture (as the ffmpeg program shows it), the
        // user's turn goes on from there
        QTest::newRow("matrix 90") << RotatedQuarters(90) << 0 << QList<QRgb>{green, white, red, blue};
        QTest::newRow("matrix 90, turned right") << RotatedQuarters(90) << -90 << QList<QRgb>{red, green, blue, white};
        QTest::newRow("matrix 90, turned left") << RotatedQuarters(90) << 90 << QList<QRgb>{white, blue, green, red};
        QTest::newRow("matrix 270") << RotatedQuarters(270) << 0 << QList<QRgb>{blue, red, white, green};
        QTest::newRow("matrix 270, turned left") << RotatedQuarters(270) << 90 << QList<QRgb>{red, green, blue, white};
    }

    void orientation()
    {
        QFETCH(QString, clip);
        QFETCH(int, orientation);
        QFETCH(QList<QRgb>, corners);
        const VideoFrame frame = FirstPicture(clip);
        QVERIFY(frame.isValid());
        GLWidgetRenderer& gl = m_pair->gl;
        m_pair->set(orientation, {0, 0, 0, 0});
        gl.receive(frame);
        const QImage shot = gl.grabFramebuffer();
        const QRect r = gl.videoRect();
        const int dx = r.width() / 4, dy = r.height() / 4;
        const QPoint points[4] = {r.topLeft() + QPoint(dx, dy), r.topLeft() + QPoint(3 * dx, dy),
                                  r.topLeft() + QPoint(dx, 3 * dy), r.topLeft() + QPoint(3 * dx, 3 * dy)};
        for (int i = 0; i < 4; ++i) {
            const QRgb px = shot.pixel(points[i]);
            QVERIFY2(Near(px, corners[i], 40), qPrintable(QStringLiteral("corner %1: %2").arg(i).arg(Describe(px))));
        }
        // black around the picture
        QVERIFY(Near(shot.pixel(r.x() / 2, kArea.height() / 2), qRgb(0, 0, 0), 2));
        QVERIFY(Near(shot.pixel(kArea.width() - 1 - r.x() / 2, kArea.height() / 2), qRgb(0, 0, 0), 2));
    }

    // A flat colour comes out as the colour it was made from, whatever the matrix and range
    // it was stored with, on both renderers. The rows share the renderers, so nothing of one
    // picture's conversion may stay for the next (a limited-range picture after a full-range
    // one of the same size).
    void colourMatrixAndRange_data()
    {
        QTest::addColumn<QString>("clip");
        QTest::addColumn<QRgb>("colour");
        for (QRgb c : {qRgb(0x20, 0xc0, 0x40), qRgb(0xe0, 0x30, 0xa0)}) {
            const QString hex = QString::number(c & 0xffffff, 16);
            QTest::addRow("%s BT.601 limited", qPrintable(hex)) << Flat(c, "bt601", "tv") << c;
            QTest::addRow("%s BT.709 limited", qPrintable(hex)) << Flat(c, "bt709", "tv") << c;
            QTest::addRow("%s BT.709 full", qPrintable(hex)) << Flat(c, "bt709", "pc") << c;
            QTest::addRow("%s BT.601 full", qPrintable(hex)) << Flat(c, "bt601", "pc") << c;
        }
    }

    void colourMatrixAndRange()
    {
        QFETCH(QString, clip);
        QFETCH(QRgb, colour);
        const VideoFrame frame = FirstPicture(clip);
        QVERIFY(frame.isValid());
        Pair& pair = *m_pair;
        pair.receive(frame);
        pair.set(0, {0, 0, 0, 0});
        const QPoint centre(kArea.width() / 2, kArea.height() / 2);
        const QRgb raster = pair.raster.grab().toImage().pixel(centre);
        const QRgb gl = pair.gl.grabFramebuffer().pixel(centre);
        QVERIFY2(Near(raster, colour, 6), qPrintable(QStringLiteral("raster %1").arg(Describe(raster))));
        QVERIFY2(Near(gl, colour, 6), qPrintable(QStringLiteral("OpenGL %1").arg(Describe(gl))));
    }

    // Moving the widget into another window replaces its context; it draws on as before.
    void movesToAnotherWindow()
    {
        const VideoFrame frame = FirstPicture(QuartersClip());
        QVERIFY(frame.isValid());
        QWidget first, second;
        first.resize(kArea);
        second.resize(kArea);
        auto* gl = new GLWidgetRenderer(&first);
        gl->resize(kArea);
        first.show();
        QVERIFY(QTest::qWaitForWindowExposed(&first));
        gl->receive(frame);
        const QImage before = gl->grabFramebuffer();
        QVERIFY(Near(before.pixel(kArea.width() / 2 - 40, kArea.height() / 4), qRgb(255, 0, 0), 40));
        second.show();
        QVERIFY(QTest::qWaitForWindowExposed(&second));
        gl->setParent(&second);
        gl->show();
        QTRY_VERIFY(gl->opengl()->openGLContext());
        const QImage after = gl->grabFramebuffer();
        const Difference d = Compare(before, after);
        QVERIFY2(d.mean < 0.5, qPrintable(QStringLiteral("mean %1").arg(d.mean)));
        delete gl;
    }

    // Painting filters (subtitles) draw over the picture; a played clip keeps painting.
    void filtersAndPlayback()
    {
        AVPlayer player;
        GLWidgetRenderer gl;
        gl.resize(kArea);
        MarkFilter mark;
        QVERIFY(mark.installTo(&gl));
        player.setRenderer(&gl);
        gl.show();
        QVERIFY(QTest::qWaitForWindowExposed(&gl));
        QSignalSpy painted(&gl, &GLWidgetRenderer::framePainted);
        // The software rasteriser shares the machine with the rest of the suite: a starved
        // run has been seen to take twenty times as long as a quiet one, and a clip of 1 s
        // could end before five of its pictures got painted.
        player.play(QuartersClip(6));
        QTRY_VERIFY_WITH_TIMEOUT(painted.count() >= 5, 30000);
        player.pause(true);
        const QImage shot = gl.grabFramebuffer();
        const QRect r = gl.videoRect();
        QVERIFY(Near(shot.pixel(r.topLeft() + QPoint(10, 10)), qRgb(255, 0, 255), 2));
        QVERIFY(Near(shot.pixel(r.topLeft() + QPoint(40, 40)), qRgb(255, 0, 0), 40));
        // player-wide adjustments add to the renderer's own
        player.setBrightness(-100);
        QVERIFY(Near(gl.grabFramebuffer().pixel(r.topLeft() + QPoint(40, 40)), qRgb(0, 0, 0), 8));
        player.stop();
        QTRY_VERIFY(!gl.currentFrame().isValid());
        QVERIFY(Near(gl.grabFramebuffer().pixel(kArea.width() / 2, kArea.height() / 2), qRgb(0, 0, 0), 2));
    }
};

ZV_TEST_MAIN(TestGLRenderer)
#include "tst_glrenderer_xvfb.moc"
