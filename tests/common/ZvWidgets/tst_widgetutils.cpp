/*
 * Checks the static ZvWidgetUtils helpers and ZvFlowLayout against fixed numbers or values read
 * back from Qt. Screen tests take their expected values from QGuiApplication, so they adapt to the
 * screens present. The line and mouse tests are table driven: a _data slot fills rows that the
 * slot of the same name fetches. The layout tests set exact geometries on unshown widgets, so no
 * event loop is needed. State shared between tests is the application style sheet, which one test
 * sets and clears again.
 */
#include "TestSupport.h"

#include "ZvFlowLayout.h"
#include "ZvWidgetUtils.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QToolTip>

using namespace ZvWidgets;

// Qt Test runs the private slots in declaration order and calls a slot once per row when a
// matching _data slot exists. A _data name must therefore stay in step with its test.
class TestWidgetUtils : public QObject
{
    Q_OBJECT
private slots:
    void scaledRects();
    void screenGeometry();
    void desktopMapping();
    void grabs();
    void refreshStyle();
    void lines_data();
    void lines();
    void mousePositions_data();
    void mousePositions();
    void toolTipWrap();
    void flowLayoutPlacesAndWraps();
    void flowLayoutEdges();
};

void TestWidgetUtils::scaledRects()
{
    // Position and size are scaled separately and cut towards zero: 1 * 1.5 = 1.5 becomes 1 and 3
    // * 1.5 = 4.5 becomes 4.
    QCOMPARE(ZvWidgetUtils::ScaledRect(QRect(1, 1, 3, 3), 1.5), QRect(1, 1, 4, 4));
    // The negative x tells cutting from flooring: -3 * 0.5 = -1.5 gives -1, where a floor would
    // give -2.
    QCOMPARE(ZvWidgetUtils::ScaledRect(QRect(-3, 5, 7, 9), 0.5), QRect(-1, 2, 3, 4));
    QCOMPARE(ZvWidgetUtils::ScaledRectF(QRectF(1, 1, 3, 3), 1.5), QRectF(1.5, 1.5, 4.5, 4.5));
    QCOMPARE(ZvWidgetUtils::GetDpiScale(), QGuiApplication::primaryScreen()->devicePixelRatio());
}

void TestWidgetUtils::screenGeometry()
{
    const int count = QGuiApplication::screens().size();
    // The screen count is the first index past the end. Both it and -1 must give a null rectangle
    // instead of indexing the list.
    QVERIFY(ZvWidgetUtils::GetScreenGeometry(count, false).isNull());
    QVERIFY(ZvWidgetUtils::GetScreenGeometry(-1, true).isNull());
    QScreen* first = QGuiApplication::screens().first();
    QCOMPARE(ZvWidgetUtils::GetScreenGeometry(0, false), first->geometry());
    QCOMPARE(ZvWidgetUtils::GetScreenGeometry(0, true), first->availableGeometry());
    QRect all;
    for (QScreen* s : QGuiApplication::screens())
        all |= s->geometry();
    QCOMPARE(ZvWidgetUtils::GetAllScreenGeometry(false), all);
}

void TestWidgetUtils::desktopMapping()
{
    // At scale 1 the grab coordinates are the desktop's, shifted to its top-left.
    const QRect all = ZvWidgetUtils::GetAllScreenGeometry(false);
    const QPoint global = all.topLeft() + QPoint(37, 21);
    // Subtracting the desktop's top-left leaves (37, 21) even when a screen to the left or above
    // makes that corner negative.
    const QPoint inGrab = ZvWidgetUtils::MapToParent(global);
    QCOMPARE(inGrab, QPoint(37, 21));
    bool found = false;
    QCOMPARE(ZvWidgetUtils::MapToGlobal(inGrab, found), global);
    QVERIFY(found);
    // The flag is still true from the call before, so this also checks that a miss resets it.
    ZvWidgetUtils::MapToGlobal(QPoint(-500, -500), found);
    QVERIFY(!found);
}

void TestWidgetUtils::grabs()
{
    QVERIFY(ZvWidgetUtils::GrabScreenPixMap(-1).isNull());
    const QRect g = QGuiApplication::primaryScreen()->geometry();
    const QPixmap one = ZvWidgetUtils::GrabScreenPixMap(0);
    // QPixmap::size() counts device pixels while the geometry is in logical ones, so the two agree
    // at a device pixel ratio of 1.
    QCOMPARE(one.size(), g.size());
    QCOMPARE(ZvWidgetUtils::GrabAllScreenPixMap().size(),
             ZvWidgetUtils::GetAllScreenGeometry(false).size());
}

// A property selector such as [error="true"] is matched when the style is polished. Setting the
// property alone would leave the old colour, so the palette shows whether RefreshStyle polished
// the label again.
void TestWidgetUtils::refreshStyle()
{
    ZvWidgetUtils::RefreshStyle(nullptr, "error", true); // no effect, no crash

    // Themes style the whole application, as here.
    qApp->setStyleSheet(QStringLiteral("QLabel { color: #000000; }"
                                       " QLabel[error=\"true\"] { color: #ff0000; }"));
    QLabel label;
    // The label is never shown, so it must be polished by hand before its palette carries the
    // style sheet colour.
    label.ensurePolished();
    QCOMPARE(label.palette().color(QPalette::WindowText), QColor(0, 0, 0));
    ZvWidgetUtils::RefreshStyle(&label, "error", true);
    QCOMPARE(label.property("error"), QVariant(true));
    QCOMPARE(label.palette().color(QPalette::WindowText), QColor(255, 0, 0));
    ZvWidgetUtils::RefreshStyle(&label, "error", false);
    QCOMPARE(label.palette().color(QPalette::WindowText), QColor(0, 0, 0));
    // The style sheet belongs to the application and would otherwise colour the widgets of later
    // tests.
    qApp->setStyleSheet(QString());
}

void TestWidgetUtils::lines_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("minW");
    QTest::addColumn<int>("maxW");
    QTest::addColumn<int>("minH");
    QTest::addColumn<int>("maxH");
    const int big = QWIDGETSIZE_MAX;
    QTest::newRow("h line") << 0 << 0 << big << 1 << 1;
    QTest::newRow("v line") << 1 << 1 << 1 << 0 << big;
    QTest::newRow("v line 20") << 2 << 1 << 1 << 20 << 20;
    QTest::newRow("line 0 0") << 3 << 0 << big << 0 << big;
    QTest::newRow("line 5 0") << 4 << 5 << 5 << 0 << big;
}

void TestWidgetUtils::lines()
{
    QFETCH(int, kind);
    QFETCH(int, minW);
    QFETCH(int, maxW);
    QFETCH(int, minH);
    QFETCH(int, maxH);
    QWidget parent;
    QLabel* line = nullptr;
    switch (kind) {
    case 0: line = ZvWidgetUtils::CreateHLine(&parent); break;
    case 1: line = ZvWidgetUtils::CreateVLine(&parent); break;
    case 2: line = ZvWidgetUtils::CreateVLine(&parent, 20); break;
    case 3: line = ZvWidgetUtils::CreateLine(&parent, 0, 0); break;
    default: line = ZvWidgetUtils::CreateLine(&parent, 5, 0); break;
    }
    // The line is owned by the parent on the stack, which deletes it when the test returns.
    QCOMPARE(line->parentWidget(), &parent);
    QCOMPARE(line->objectName(), QStringLiteral("label_line"));
    QCOMPARE(line->minimumWidth(), minW);
    QCOMPARE(line->maximumWidth(), maxW);
    QCOMPARE(line->minimumHeight(), minH);
    QCOMPARE(line->maximumHeight(), maxH);
}

// Fractions round to the nearest whole number with halves going up, so 2.5 gives 3 but -2.5 gives
// -2 and not -3.
void TestWidgetUtils::mousePositions_data()
{
    QTest::addColumn<QPointF>("local");
    QTest::addColumn<QPoint>("expected");
    QTest::newRow("halves up") << QPointF(2.5, -2.5) << QPoint(3, -2);
    QTest::newRow("below half") << QPointF(2.49, -2.51) << QPoint(2, -3);
    QTest::newRow("whole") << QPointF(7, 0) << QPoint(7, 0);
}

void TestWidgetUtils::mousePositions()
{
    QFETCH(QPointF, local);
    QFETCH(QPoint, expected);
    const QMouseEvent e(QEvent::MouseMove, local, local + QPointF(100, 100), Qt::NoButton,
                        Qt::NoButton, Qt::NoModifier);
    QCOMPARE(ZvWidgetUtils::MouseEventPos(&e), expected);
    // A whole offset leaves the fraction alone, so local and global must round alike: -2.5 gives
    // -2 and 97.5 gives 98. Rounding halves away from zero would break this for the negative
    // value.
    QCOMPARE(ZvWidgetUtils::MouseEventGlobalPos(&e), expected + QPoint(100, 100));
    QVERIFY(ZvWidgetUtils::RegisterShortcuts(1, 2, "x"));
}

void TestWidgetUtils::toolTipWrap()
{
    // Widths are in pixels, so the test must measure with the tool tip font for its limits to mean
    // the same as in ToolTipWrap.
    const QFontMetrics fm(QToolTip::font());
    const QString fits = QStringLiteral("short text");
    QCOMPARE(ZvWidgetUtils::ToolTipWrap(fits, fm.horizontalAdvance(fits) + 10), fits);

    // A long word breaks into lines without losing a character.
    const QString word = QString(60, QLatin1Char('m'));
    const int width = fm.horizontalAdvance(QString(10, QLatin1Char('m')));
    const QString wrapped = ZvWidgetUtils::ToolTipWrap(word, width);
    QVERIFY(wrapped.contains(QLatin1Char('\n')));
    QCOMPARE(QString(wrapped).remove(QLatin1Char('\n')), word);
    // Just the first two lines are held to the limit, because the last one may exceed it, as the
    // final case here shows.
    for (const QString& line : wrapped.split(QLatin1Char('\n')).mid(0, 2))
        QVERIFY(fm.horizontalAdvance(line) <= width);

    // Breaks go to spaces, which are dropped.
    const QString words = QStringLiteral("alpha beta gamma delta epsilon zeta eta theta");
    // The limit falls inside "gamma", so the break has to go back to the space after "beta".
    const QString byWords = ZvWidgetUtils::ToolTipWrap(words, fm.horizontalAdvance("alpha beta g"));
    QVERIFY(byWords.startsWith(QStringLiteral("alpha beta\n")));
    // Each break replaces exactly one space, so turning the breaks back into spaces restores the
    // text.
    QCOMPARE(QString(byWords).replace(QLatin1Char('\n'), QLatin1Char(' ')), words);

    // Wrapping stops once the rest is not longer than the last break index: the tail stays
    // on one line even when it is wider than the limit.
    const QString narrow(12, QLatin1Char('i'));
    const QString wide(6, QLatin1Char('m'));
    // Without this the tail would fit anyway and the case would prove nothing.
    QVERIFY(fm.horizontalAdvance(wide) > fm.horizontalAdvance(narrow));
    // The first break is at index 12 and 6 characters remain; 6 is not more than 12, so wrapping
    // ends there.
    const QString tail = ZvWidgetUtils::ToolTipWrap(narrow + wide, fm.horizontalAdvance(narrow));
    QCOMPARE(tail, narrow + QLatin1Char('\n') + wide);
}

void TestWidgetUtils::flowLayoutPlacesAndWraps()
{
    QWidget host;
    auto* flow = new ZvFlowLayout(&host, 5, 10, 7);
    QCOMPARE(flow->horizontalSpacing(), 10);
    QCOMPARE(flow->verticalSpacing(), 7);
    QList<QPushButton*> buttons;
    for (int i = 0; i < 5; ++i) {
        auto* b = new QPushButton(&host);
        // Heights run from 20 to 24, so a row's height shows which item set it.
        b->setFixedSize(60, 20 + i);
        flow->addWidget(b);
        buttons << b;
    }
    QCOMPARE(flow->count(), 5);
    QCOMPARE(flow->expandingDirections(), Qt::Horizontal);
    QVERIFY(flow->hasHeightForWidth());
    // Width 220: right edge 214; three items fit (5, 75, 145), the fourth wraps.
    flow->setGeometry(QRect(0, 0, 220, 200));
    QCOMPARE(buttons[0]->geometry(), QRect(5, 5, 60, 20));
    QCOMPARE(buttons[2]->geometry(), QRect(145, 5, 60, 22));
    // The second row starts below the tallest item of the first: margin 5 + height 22 + spacing 7
    // = 34.
    QCOMPARE(buttons[3]->geometry(), QRect(5, 5 + 22 + 7, 60, 23));
    QCOMPARE(buttons[4]->geometry(), QRect(75, 34, 60, 24));
    QCOMPARE(flow->heightForWidth(220), 34 + 24 + 5);
    // The minimum holds the largest single item, 60 by 24, plus the margin of 5 on both sides.
    QCOMPARE(flow->minimumSize(), QSize(60 + 10, 24 + 10));
    QCOMPARE(flow->sizeHint(), flow->minimumSize());

    // takeAt hands the layout item to the caller, who must delete it. The button itself stays with
    // host.
    QLayoutItem* taken = flow->takeAt(0);
    QVERIFY(taken);
    delete taken;
    QCOMPARE(flow->count(), 4);
    QVERIFY(!flow->itemAt(4));
    QVERIFY(!flow->takeAt(-1));
}

void TestWidgetUtils::flowLayoutEdges()
{
    ZvFlowLayout empty(3, 4, 4);
    // An empty layout starts from QSize(), which is (-1, -1), and adds the margin of 3 twice: 5 by
    // 5.
    QCOMPARE(empty.minimumSize(), QSize(-1 + 6, -1 + 6));
    // With no parent the style decides: -1.
    ZvFlowLayout loose(0, -1, -1);
    QCOMPARE(loose.horizontalSpacing(), -1);

    // One item wider than the width stays on the first row.
    QWidget host;
    auto* flow = new ZvFlowLayout(&host, 0, 4, 4);
    auto* wide = new QPushButton(&host);
    wide->setFixedSize(300, 30);
    flow->addWidget(wide);
    // An item wraps when something already stands on its row. Wrapping the first one would leave
    // an empty row above it and make the height more than 30.
    QCOMPARE(flow->heightForWidth(100), 30);
    flow->setGeometry(QRect(0, 0, 100, 100));
    QCOMPARE(wide->pos(), QPoint(0, 0));
}

ZV_TEST_MAIN(TestWidgetUtils)
#include "tst_widgetutils.moc"
