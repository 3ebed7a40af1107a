/*
 * Exercises the spinner, the sweeping bar, the frame-by-frame label, the shadow widget and the
 * load box. Animation is mostly advanced by calling the tick slots directly, so positions and
 * frames are exact and do not depend on real time. Looks are checked by rendering into images and
 * reading pixels, and theme values by setting a style sheet and polishing the widgets. The load
 * box test joins several parts: its label has to run and stop together with its safety timer.
 */
#include "TestSupport.h"

#include "ZvButtons.h"
#include "ZvLoadingWidgets.h"
#include "ZvWaitingSpinnerWidget.h"

#include <QDir>
#include <QGraphicsDropShadowEffect>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>

using namespace ZvWidgets;

class TestIndicators : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs this after every test, also a failed one, so the application-wide sheet set by
    // the theme test cannot reach the others.
    void cleanup() { qApp->setStyleSheet(QString()); }

    void spinnerDefaults()
    {
        QWidget parent;
        ZvWaitingSpinnerWidget spinner(&parent, false, false);
        QCOMPARE(spinner.size(), QSize(40, 40));
        QCOMPARE(spinner.numberOfLines(), 20);
        QCOMPARE(spinner.timerInterval(), 31);
        QVERIFY(spinner.isHidden());
        spinner.start();
        // The counter wraps at the number of lines: 20 steps over 20 lines end at 0 again.
        for (int i = 0; i < 20; ++i)
            spinner.rotate();
        QCOMPARE(spinner.currentCounter(), 0);
    }

    // The interval is 1000 ms divided by lines times speed, and the side is twice the sum of
    // length and radius. For the first row that is 1000 / (8 * 1.0) = 125 and 2 * (4 + 4) = 16.
    // Values that are zero or negative leave the default in place.
    void spinnerConfigurations_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<double>("speed");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("radius");
        QTest::addColumn<int>("expectedLines");
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("side");
        QTest::newRow("button spinner") << 8 << 1.0 << 4 << 4 << 8 << 125 << 16;
        QTest::newRow("zero lines ignored") << 0 << 1.0 << 10 << 10 << 20 << 50 << 40;
        QTest::newRow("negative lines ignored") << -3 << 2.0 << 10 << 10 << 20 << 25 << 40;
        // The lines are taken but the speed is not, so 79 ms comes from 8 lines at the default
        // speed.
        QTest::newRow("zero speed ignored") << 8 << 0.0 << 10 << 10 << 8 << 79 << 40;
        QTest::newRow("negative speed ignored") << 8 << -1.0 << 10 << 10 << 8 << 79 << 40;
        // 1000 / (100 * 1000) is 0.01 ms, which would become a timer interval of 0; it is raised
        // to 1.
        QTest::newRow("interval at least 1 ms") << 100 << 1000.0 << 1 << 1 << 100 << 1 << 4;
    }

    void spinnerConfigurations()
    {
        QFETCH(int, lines);
        QFETCH(double, speed);
        QFETCH(int, length);
        QFETCH(int, radius);
        QFETCH(int, expectedLines);
        QFETCH(int, interval);
        QFETCH(int, side);
        ZvWaitingSpinnerWidget spinner(nullptr, false, false);
        spinner.setNumberOfLines(lines);
        spinner.setRevolutionsPerSecond(speed);
        spinner.setLineLength(length);
        spinner.setInnerRadius(radius);
        QCOMPARE(spinner.numberOfLines(), expectedLines);
        // The speed is a divisor in the interval, so it must stay above zero whatever was passed
        // in.
        QVERIFY(spinner.revolutionsPersSecond() > 0);
        QCOMPARE(spinner.timerInterval(), interval);
        QCOMPARE(spinner.size(), QSize(side, side));
        // Painting never divides by zero or runs out of lines.
        QImage image(spinner.size(), QImage::Format_ARGB32_Premultiplied);
        spinner.render(&image);
    }

    // Roundness is a percentage held to 0 to 100; unlike the line count and speed, a value out of
    // range is moved to the nearest limit and not ignored.
    void spinnerRoundness_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("stored");
        QTest::newRow("above") << 150.0 << 100.0;
        QTest::newRow("below") << -5.0 << 0.0;
        QTest::newRow("inside") << 70.0 << 70.0;
    }

    void spinnerRoundness()
    {
        QFETCH(double, value);
        QFETCH(double, stored);
        ZvWaitingSpinnerWidget spinner(nullptr, false, false);
        spinner.setRoundness(value);
        QCOMPARE(spinner.roundness(), stored);
    }

    void spinnerTrail()
    {
        ZvWaitingSpinnerWidget spinner(nullptr, false, false);
        const QColor white(255, 255, 255);
        // 8 lines, 70 % trail: threshold ceil(4.9) = 5.
        QCOMPARE(spinner.currentLineColor(0, 8, 70, 15, white).alphaF(), 1.0);
        // The fade from 1.0 down to the minimum 0.15 is spread over threshold + 1 = 6 steps, so
        // the line next to the primary one has 1.0 - 0.85 / 6, about 0.86.
        QVERIFY(qAbs(spinner.currentLineColor(1, 8, 70, 15, white).alphaF()
                     - (1.0 - 0.85 / 6)) < 0.01);
        // Distances past the threshold of 5 stay at the minimum opacity.
        QVERIFY(qAbs(spinner.currentLineColor(6, 8, 70, 15, white).alphaF() - 0.15) < 0.01);
        QVERIFY(qAbs(spinner.currentLineColor(7, 8, 70, 15, white).alphaF() - 0.15) < 0.01);
        // The distance is counted backwards around the circle: 2 - 5 = -3, and adding the 8 lines
        // gives 5.
        QCOMPARE(spinner.lineCountDistanceFromPrimary(5, 2, 8), 5);
    }

    void spinnerStartStop()
    {
        QWidget parent;
        parent.resize(200, 100);
        ZvWaitingSpinnerWidget spinner(&parent, true, true);
        parent.show();
        spinner.start();
        QVERIFY(spinner.isSpinning());
        // The last constructor argument makes the spinner disable its parent while it turns;
        // stop() has to enable it again.
        QVERIFY(!parent.isEnabled());
        // A 40 pixel spinner centred in 200 by 100: (200 - 40) / 2 = 80 and (100 - 40) / 2 = 30.
        QCOMPARE(spinner.pos(), QPoint(80, 30));
        spinner.rotate();
        spinner.rotate();
        spinner.start(); // a second start keeps the counter
        QCOMPARE(spinner.currentCounter(), 2);
        spinner.stop();
        QVERIFY(!spinner.isSpinning());
        QVERIFY(parent.isEnabled());
        QCOMPARE(spinner.currentCounter(), 0);
        QVERIFY(spinner.isHidden());
    }

    void spinnerWindowCentresOnScreen()
    {
        QWidget parent;
        parent.setGeometry(300, 200, 200, 100);
        parent.show();
        ZvWaitingSpinnerWidget spinner(Qt::ApplicationModal, &parent, true, false);
        QVERIFY(spinner.isWindow());
        QVERIFY(spinner.testAttribute(Qt::WA_TranslucentBackground));
        spinner.start();
        // As a window of its own the spinner is placed in screen coordinates, so the same centre
        // offset has to be mapped through the parent.
        QCOMPARE(spinner.pos(), parent.mapToGlobal(QPoint(80, 30)));
        spinner.stop();
    }

    void waitingBar()
    {
        ZvWaitingBar bar;
        bar.stop(); // before any start: only hides
        QVERIFY(bar.isHidden());
        bar.start();
        QCOMPARE(bar.position(), 0.0);
        QList<int> steps;
        for (int i = 0; i < 21; ++i) {
            bar.SlotTimeout();
            // Rounded to whole percent because repeated steps of 0.05 do not add up exactly in
            // floating point.
            steps << qRound(bar.position() * 100);
        }
        QCOMPARE(steps.mid(0, 3), (QList<int>{5, 10, 15}));
        QCOMPARE(steps.at(18), 95);
        // The twentieth tick would reach 1.0 and starts over at 0 instead; the tick after it gives
        // 5 again.
        QCOMPARE(steps.at(19), 0);
        QCOMPARE(steps.at(20), 5);
        bar.stop();
        QCOMPARE(bar.position(), 0.0);
    }

    void waitingBarColours()
    {
        ZvWaitingBar bar;
        bar.resize(100, 20);
        QCOMPARE(bar.edgeColor(), QColor(43, 163, 211, 194));
        QCOMPARE(bar.sweepColor(), QColor(80, 199, 98, 194));
        auto paintAt = [&bar](const QPoint& p) {
            QImage image(bar.size(), QImage::Format_ARGB32);
            image.fill(Qt::transparent);
            // DrawChildren without DrawWindowBackground keeps the transparent fill, so the alpha
            // read back comes from the bar's own painting.
            bar.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
            return image.pixelColor(p);
        };
        // The small tolerance covers rounding when the translucent colour is blended.
        QVERIFY(qAbs(paintAt(QPoint(50, 10)).alpha() - 194) <= 2);
        QVERIFY(paintAt(QPoint(0, 0)).alpha() < 100); // rounded corner, radius 6
        bar.setColor(Qt::red, Qt::blue);
        bar.setRoundness(0);
        bar.SlotTimeout(); // the sweep leaves the left end
        const QColor corner = paintAt(QPoint(0, 0));
        QCOMPARE(corner.alpha(), 255);
        QVERIFY(corner.red() > 200 && corner.blue() < 50);
    }

    // Frames are numbered from 01 with two digits and start over after the last one. A step count
    // of 0 behaves like 1 and keeps showing the first frame.
    void gifFrames_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<QStringList>("frames");
        QTest::newRow("three") << 3 << QStringList{"01", "02", "03", "01"};
        QTest::newRow("twelve") << 12 << QStringList{"01", "02", "03", "04", "05", "06", "07",
                                                     "08", "09", "10", "11", "12", "01"};
        QTest::newRow("one") << 1 << QStringList{"01", "01"};
        QTest::newRow("zero") << 0 << QStringList{"01", "01"};
    }

    void gifFrames()
    {
        QFETCH(int, step);
        QFETCH(QStringList, frames);
        ZvGifLabel label;
        QCOMPARE(label.gifStep(), 12);
        label.SetGif("/frames/", step);
        label.start();
        QVERIFY(label.isRunning());
        QStringList shown;
        for (int i = 0; i < frames.size(); ++i) {
            // Ticks are made by hand, and no event loop runs in this test, so the label's own
            // timer cannot slip in extra frames.
            label.slotTimeOut();
            const QString sheet = label.styleSheet();
            QVERIFY2(sheet.startsWith("border-image:url(/frames/loading_"), qPrintable(sheet));
            shown << sheet.mid(QString("border-image:url(/frames/loading_").size(), 2);
        }
        QCOMPARE(shown, frames);
        label.stop();
        QVERIFY(!label.isRunning());
    }

    // With no path set there is no file name to build, so ticks must leave the style sheet
    // untouched instead of pointing it at a missing image.
    void gifEmptyPathShowsNothing()
    {
        ZvGifLabel label;
        QCOMPARE(label.FrameFile(1), QString());
        label.start();
        label.slotTimeOut();
        label.slotTimeOut();
        QCOMPARE(label.styleSheet(), QString());
    }

    void themeSheetReachesProperties()
    {
        // Style sheets write the namespace separator :: as --. A qproperty- value is applied when
        // the widget is polished, which is why the never-shown widgets below are polished by hand.
        qApp->setStyleSheet("ZvWidgets--ZvGifLabel { qproperty-gifPath: url(:/common/gif/green/);"
                            " qproperty-gifStep: 5; }"
                            "ZvWidgets--ZvShadowWidget { qproperty-shadowColor: #ff0000; }");
        QWidget host;
        auto* label = new ZvGifLabel(&host);
        auto* shadow = new ZvShadowWidget(&host);
        auto* box = new ZvLoadBox(&host);
        host.ensurePolished();
        label->ensurePolished();
        shadow->ensurePolished();
        box->gifLabel()->ensurePolished();
        QCOMPARE(label->gifPath(), QString(":/common/gif/green/"));
        QCOMPARE(label->gifStep(), 5);
        // The label inside the load box is matched by the same rule, so the theme reaches it
        // without help from the box.
        QCOMPARE(box->gifLabel()->gifPath(), QString(":/common/gif/green/"));
        QCOMPARE(shadow->shadowColor(), QColor(255, 0, 0));
        QVERIFY(shadow->shadowEffect());
        // The colour has to be passed on to the drop-shadow effect, since the property alone would
        // change nothing on screen.
        QCOMPARE(shadow->shadowEffect()->color(), QColor(255, 0, 0));
    }

    void gifLabelShowsRealFrames()
    {
        QTemporaryDir dir;
        for (int i = 1; i <= 2; ++i) {
            QImage frame(8, 8, QImage::Format_RGB32);
            frame.fill(i == 1 ? Qt::red : Qt::green);
            // The name is padded to two digits, loading_01.png and loading_02.png, to match what
            // the label asks for.
            QVERIFY(frame.save(dir.filePath(QString("loading_%1.png").arg(i, 2, 10, QChar('0')))));
        }
        ZvGifLabel label;
        label.resize(8, 8);
        // The path is used as a plain prefix of the file name, so it needs its closing slash.
        label.SetGif(dir.path() + "/", 2);
        label.start();
        label.slotTimeOut();
        QImage shot(8, 8, QImage::Format_RGB32);
        label.render(&shot);
        QCOMPARE(shot.pixelColor(4, 4), QColor(Qt::red));
        label.slotTimeOut();
        label.render(&shot);
        QCOMPARE(shot.pixelColor(4, 4), QColor(Qt::green));
    }

    void loadBox()
    {
        QWidget parent;
        parent.resize(300, 200);
        ZvLoadBox box(&parent);
        QCOMPARE(box.gifLabel()->size(), QSize(32, 32));
        box.StartLoad(true);
        QCOMPARE(box.objectName(), QString("mask_margin"));
        QVERIFY(box.gifLabel()->isRunning());
        QVERIFY(box.safetyTimer()->isActive());
        QVERIFY(box.safetyTimer()->isSingleShot());
        QCOMPARE(box.safetyTimer()->interval(), 180000);
        parent.show();
        box.show();
        // The box covers its parent completely, so it takes the parent's 300 by 200.
        box.AdjustParentSize();
        QCOMPARE(box.size(), QSize(300, 200));
        // A second start restarts the full time-out.
        box.safetyTimer()->start(1000);
        box.StartLoad(false);
        // start(1000) also changed the timer's stored interval, so StartLoad() has to set the
        // three minutes anew. The margin of ten seconds allows for a slow machine.
        QVERIFY(box.safetyTimer()->remainingTime() > 170000);
        // The time-out hides the box and stops the frames.
        box.safetyTimer()->start(0);
        // The timer fires in the event loop, which QTRY_VERIFY runs while it waits.
        QTRY_VERIFY(box.isHidden());
        QVERIFY(!box.gifLabel()->isRunning());
        box.StartLoad(false);
        box.StopLoad();
        // Stopping by hand must also stop the timer, or it would fire later into a load that is
        // already over.
        QVERIFY(!box.safetyTimer()->isActive());
        QVERIFY(!box.gifLabel()->isRunning());
    }
};

ZV_TEST_MAIN(TestIndicators)
#include "tst_indicators.moc"
