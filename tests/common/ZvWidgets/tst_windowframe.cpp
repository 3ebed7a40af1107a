/*
 * Drives dialogs, main windows and their title bars with synthetic input and checks how the frame
 * reacts: moving, resizing, activation, masks, centring and system buttons. Drag and resize tests
 * show the window first, because they send events to its QWindow, which exists once the window is
 * shown; the events then pass the frame's own filters before they reach a widget. Moves are either
 * counted through a replaced system move handler or followed by hand. States that may change with
 * a delay are polled with QTRY checks, the rest is compared at once.
 */
#include "TestSupport.h"

#include "WidgetWindowAgent.h"
#include "WindowMove.h"
#include "ZvDialog.h"
#include "ZvDialogBar.h"
#include "ZvMainWindow.h"
#include "ZvTransWidget.h"
#include "ZvWindowBar.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

using namespace ZvWidgets;

namespace {

// Counts calls to the window system's move instead of moving.
struct MoveSeam
{
    int calls = 0;
    // The handler that was installed before, kept so that the destructor can put it back.
    QWK::SystemMoveHandler previous;
    MoveSeam()
    {
        // The lambda captures this, so the object must stay in place while it is installed.
        // Returning true reports the move as started.
        previous = QWK::setSystemMoveHandler([this](QWindow*) {
            ++calls;
            return true;
        });
    }
    // The handler is global to the program; leaving it in place would make later moves call into a
    // dead object.
    ~MoveSeam() { QWK::setSystemMoveHandler(previous); }
};

// A dialog whose title bar is the top 32 pixels.
ZvDialog* MakeDialog(bool agent)
{
    // There is no parent, so the caller owns the dialog.
    auto* dialog = new ZvDialog(agent, nullptr);
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(dialog->GetTitleBar());
    // The stretch takes the remaining height and keeps the bar at the top, where the tests press
    // at y = 16.
    layout->addStretch();
    dialog->GetTitleBar()->SetTitle(QStringLiteral("Title"), false);
    dialog->resize(300, 200);
    return dialog;
}

// Builds a 400 by 300 window with a 40 pixel bar as its menu widget. The caller owns the window
// and the window owns the bar; barOut may be null when the bar is not needed.
ZvMainWindow* MakeMainWindow(ZvWindowBar** barOut)
{
    auto* window = new ZvMainWindow();
    auto* bar = new ZvWindowBar(window);
    bar->setFixedHeight(40);
    window->setMenuWidget(bar);
    window->setCentralWidget(new QWidget(window));
    window->resize(400, 300);
    if (barOut)
        *barOut = bar;
    return window;
}

// QObject::receivers() is protected, so a subclass is needed to count the connections to the
// signal.
class DialogProbe : public ZvDialog
{
public:
    using ZvDialog::ZvDialog;
    int activeReceivers() const { return receivers(SIGNAL(SignalWindowActive(bool))); }
};

} // namespace

// Each test builds its own windows, so no widget carries over from one slot to the next.
class TestWindowFrame : public QObject
{
    Q_OBJECT
private slots:
    void dragThreshold_data();
    void dragThreshold();
    void manualMoveFollowsPointer();
    void edgeResizeAndCloseButton();
    void activeStateAndShadowColours();
    void titleBarMadeOnce();
    void maskLifecycle();
    void centring_data();
    void centring();
    void bringToFront();
    void systemButtons();
    void doubleClickMaximises();
    void transWidgetFlags();
};

// Makes three rows for each of the four kinds, twelve in all. The extra column is the number of
// pixels added beyond the drag distance.
void TestWindowFrame::dragThreshold_data()
{
    // 0 dialog with agent, 1 dialog without agent, 2 main window, 3 main window with a plain
    // title bar registered with its agent
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<int>("extra");
    QTest::addColumn<int>("expectedMoves");
    const char* names[] = {"dialog", "dialog without agent", "main window", "registered bar"};
    for (int kind = 0; kind < 4; ++kind) {
        // Reaching the drag distance is not enough; the pointer must go past it.
        QTest::addRow("%s: drag distance", names[kind]) << kind << false << 0 << 0;
        QTest::addRow("%s: one more", names[kind]) << kind << false << 1 << 1;
        // Five pixels too far would start a move in a normal window, so a count of 0 here comes
        // from the full-screen state.
        QTest::addRow("%s: full screen", names[kind]) << kind << true << 5 << 0;
    }
}

// Presses on the title bar, moves by exactly the distance of the row and counts the moves asked
// for. Further movement then checks that one press never starts a second move.
void TestWindowFrame::dragThreshold()
{
    QFETCH(int, kind);
    QFETCH(bool, fullScreen);
    QFETCH(int, extra);
    QFETCH(int, expectedMoves);

    // Failing checks return early; the scoped pointer deletes the window then too.
    QScopedPointer<QWidget> window;
    QPoint press;
    if (kind == 2) {
        window.reset(MakeMainWindow(nullptr));
        press = QPoint(200, 20);
    } else if (kind == 3) {
        auto* main = new ZvMainWindow();
        auto* bar = new QWidget(main);
        bar->setFixedHeight(40);
        auto* button = new QPushButton(bar);
        button->setGeometry(0, 0, 40, 40);
        main->setMenuWidget(bar);
        main->setCentralWidget(new QWidget(main));
        main->registTitleBar(bar);
        // Marks the button as a place that takes its own clicks although it lies on the bar. The
        // press at x = 200 misses it, as it covers x from 0 to 39.
        main->registHitTestVisible(button, true);
        main->resize(400, 300);
        window.reset(main);
        press = QPoint(200, 20);
    } else {
        window.reset(MakeDialog(kind == 0));
        press = QPoint(150, 16);
    }
    if (fullScreen)
        window->showFullScreen();
    else
        window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.data()));
    QWindow* handle = window->windowHandle();

    // Installed before the press so that no real move begins. It is declared after the window and
    // so is destroyed first.
    MoveSeam seam;
    const int d = QApplication::startDragDistance();
    // Manhattan distance: split over both axes.
    const QPoint step(d / 2 + extra, d - d / 2);
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, press);
    // One pixel is below the threshold and must not count as a drag.
    QTest::mouseMove(handle, press + QPoint(1, 0));
    QTest::mouseMove(handle, press + step);
    QCOMPARE(seam.calls, expectedMoves);
    // Further movement starts one move at most per press, never one of a full-screen window.
    QTest::mouseMove(handle, press + step + QPoint(20, 0));
    QTest::mouseMove(handle, press + step + QPoint(40, 0));
    // The "drag distance" rows get their first move from the extra 20 pixels, while the "one more"
    // rows must stay at the one they already have.
    QCOMPARE(seam.calls, fullScreen ? 0 : 1);
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, press + step + QPoint(20, 0));
    QTRY_VERIFY(!QWK::isMoveOrResizeActive(window.data()));
}

void TestWindowFrame::manualMoveFollowsPointer()
{
    // Offscreen there is no window manager: the window follows the pointer by hand.
    QScopedPointer<ZvDialog> dialog(MakeDialog(false));
    dialog->move(100, 100);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.data()));
    QWindow* handle = dialog->windowHandle();
    // Read after showing, so the comparison starts from where the window really is.
    const QPoint start = dialog->pos();

    const QPoint press(150, 16);
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, press);
    // This step passes the drag distance and starts the move. The window does not jump by it: the
    // pointer's place at this moment becomes the anchor.
    QTest::mouseMove(handle, press + QPoint(30, 0));
    QVERIFY(QWK::isMoveOrResizeActive(dialog.data()));
    QTest::mouseMove(handle, press + QPoint(30, 0) + QPoint(40, 25));
    // Only the movement after the start counts, so the offset is (40, 25) and not (70, 25).
    QCOMPARE(dialog->pos(), start + QPoint(40, 25));
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, press);
    QTRY_VERIFY(!QWK::isMoveOrResizeActive(dialog.data()));
}

void TestWindowFrame::edgeResizeAndCloseButton()
{
    QScopedPointer<ZvDialog> dialog(MakeDialog(true));
    ZvDialogBar* bar = dialog->GetTitleBar();
    // The close button arrives after the title bar was made.
    auto* close = new QPushButton(bar);
    close->setObjectName(QStringLiteral("dialog_close"));
    close->setFixedSize(20, 20);
    // Aligned to the top so that the button reaches into the resize band, which the click below
    // relies on. The cast needs the bar's layout to be a box layout.
    static_cast<QBoxLayout*>(bar->layout())->addWidget(close, 0, Qt::AlignTop);
    QSignalSpy clicked(close, &QPushButton::clicked);

    dialog->move(50, 50);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.data()));
    // The test does not register the button itself; it must have become clickable by the time the
    // dialog is shown.
    QVERIFY(dialog->windowAgent()->isHitTestVisible(close));
    QVERIFY(dialog->windowFlags() & Qt::FramelessWindowHint);
    QWindow* handle = dialog->windowHandle();

    // A click on the button inside the top resize band reaches the button.
    const QPoint onButton(close->mapTo(dialog.data(), QPoint(10, 3)));
    // Makes sure that the point really is in the resize band; otherwise the click would not show
    // that the button wins over it.
    QVERIFY(onButton.y() < QWK::WidgetWindowAgent::ResizeBorder);
    QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, onButton);
    QCOMPARE(clicked.count(), 1);
    QVERIFY(!QWK::isMoveOrResizeActive(dialog.data()));

    // The right edge resizes (by hand offscreen), within the size limits.
    dialog->setMinimumSize(200, 150);
    const QRect before = dialog->geometry();
    // Three pixels inside the right side and halfway down the 200 pixel height, far from the
    // corners, so a single edge is hit.
    const QPoint edge(before.width() - 3, 100);
    QCOMPARE(dialog->windowAgent()->resizeEdgesAt(edge), int(Qt::RightEdge));
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, edge);
    // Unlike a move from the title bar, a resize begins at the press with no distance to pass.
    QVERIFY(QWK::isMoveOrResizeActive(dialog.data()));
    QTest::mouseMove(handle, edge + QPoint(50, 10));
    // The right edge changes the width alone: 300 grows to 350, and the 10 pixels downwards are
    // ignored.
    QCOMPARE(dialog->geometry(), QRect(before.topLeft(), before.size() + QSize(50, 0)));
    // Asks for 300 - 400 = -100 pixels, which the minimum width stops at 200. The left side stays
    // put, so window coordinates remain valid during the resize.
    QTest::mouseMove(handle, edge + QPoint(-400, 10));
    QCOMPARE(dialog->width(), 200);
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, edge);
    QTRY_VERIFY(!QWK::isMoveOrResizeActive(dialog.data()));

    // A fixed size or a maximised window has no resize band.
    dialog->setFixedSize(dialog->size());
    QCOMPARE(dialog->windowAgent()->resizeEdgesAt(edge), 0);
}

// Runs once without and once with shadow colours from a style sheet, and follows the active state
// into the bar, its title, the content and the shadow.
void TestWindowFrame::activeStateAndShadowColours()
{
    for (bool themed : {false, true}) {
        ZvDialog dialog(false, nullptr);
        if (themed) {
            // Style sheets write the namespace separator :: as two dashes.
            dialog.setStyleSheet(QStringLiteral(
                "ZvWidgets--ZvDialog { qproperty-shadowActiveColor: #ff0000;"
                " qproperty-shadowDeactiveColor: rgba(0, 255, 0, 128); }"));
            // The qproperty values are assigned when the widget is polished, and this dialog is
            // never shown, so polishing has to be forced before they are read.
            dialog.ensurePolished();
            QCOMPARE(dialog.shadowActiveColor(), QColor(255, 0, 0));
            QCOMPARE(dialog.shadowDeactiveColor(), QColor(0, 255, 0, 128));
        }
        ZvDialogBar* bar = dialog.GetTitleBar();
        auto* title = bar->findChild<QLabel*>(QStringLiteral("dialog_title"));
        QWidget* content = dialog.createContent();
        QCOMPARE(content->objectName(), QStringLiteral("dialog_content"));
        QVERIFY(dialog.testAttribute(Qt::WA_TranslucentBackground));
        auto* shadow = qobject_cast<QGraphicsDropShadowEffect*>(content->graphicsEffect());
        QVERIFY(shadow);
        QCOMPARE(shadow->blurRadius(), 24.0);
        // With no offset the shadow spreads evenly on all sides.
        QCOMPARE(shadow->offset(), QPointF(0, 0));
        // The dialog has not been shown or activated, yet its parts start out as active. The casts
        // give the list one common element type.
        for (QObject* o : {static_cast<QObject*>(bar), static_cast<QObject*>(title),
                           static_cast<QObject*>(content)})
            QCOMPARE(o->property("active"), QVariant(true));

        QSignalSpy spy(&dialog, &ZvDialog::SignalWindowActive);
        QEvent deactivate(QEvent::WindowDeactivate);
        // sendEvent delivers at once, so the result does not depend on a window system changing
        // the focus.
        QApplication::sendEvent(&dialog, &deactivate);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.last().at(0), QVariant(false));
        for (QObject* o : {static_cast<QObject*>(bar), static_cast<QObject*>(title),
                           static_cast<QObject*>(content)})
            QCOMPARE(o->property("active"), QVariant(false));
        // Without a theme the colour properties are invalid and reach the effect as they are. The
        // effect's own default is a valid grey, so an invalid colour shows that the dialog did set
        // it.
        if (themed)
            QCOMPARE(shadow->color(), QColor(0, 255, 0, 128));
        else
            QVERIFY(!shadow->color().isValid());

        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&dialog, &activate);
        QCOMPARE(spy.last().at(0), QVariant(true));
        QCOMPARE(bar->property("active"), QVariant(true));
        QCOMPARE(content->property("active"), QVariant(true));
        if (themed)
            QCOMPARE(shadow->color(), QColor(255, 0, 0));
        else
            QVERIFY(!shadow->color().isValid());
    }
}

// The bar is made on the first GetTitleBar call and returned again by later ones.
void TestWindowFrame::titleBarMadeOnce()
{
    DialogProbe dialog(false, nullptr);
    ZvDialogBar* bar = dialog.GetTitleBar();
    QCOMPARE(dialog.GetTitleBar(), bar);
    // A second receiver would mean that the repeated call connected the bar again, and each change
    // of state would be handled twice.
    QCOMPARE(dialog.activeReceivers(), 1);
    QCOMPARE(bar->height(), 32);
    QCOMPARE(bar->minimumHeight(), 32);
    QVERIFY(!dialog.windowAgent());
    // As long as createContent has not been called, the dialog is its own content widget.
    QCOMPARE(dialog.GetContentWidget(), &dialog);

    auto* title = bar->findChild<QLabel*>(QStringLiteral("dialog_title"));
    QVERIFY(title);
    QCOMPARE(title->alignment(), Qt::AlignCenter);
    // Outside names are shown as written, never as markup.
    bar->SetTitle(QStringLiteral("<b>clip</b>.mp4"), false);
    QCOMPARE(title->text(), QStringLiteral("<b>clip</b>.mp4"));
    // A label's default AutoText format would detect the tags and show "clip" in bold.
    QCOMPARE(title->textFormat(), Qt::PlainText);
    // The bar draws its own close button; it closes the dialog the way Escape does.
    auto* close = qobject_cast<QPushButton*>(bar->GetCloseButton());
    QVERIFY(close);
    QVERIFY(!close->toolTip().isEmpty());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    close->click();
    // QDialog sends rejected from reject(), which Escape also calls, so callers see the same
    // result for both.
    QCOMPARE(rejected.count(), 1);
    QVERIFY(!dialog.isVisible());
}

// A mask is a label that is a child of the covered widget but is managed by the dialog. Either
// side may be destroyed first, so the three blocks cover removal by call, by the target or dialog
// being deleted, and by hiding.
void TestWindowFrame::maskLifecycle()
{
    QWidget host;
    host.resize(500, 400);
    auto* first = new QWidget(&host);
    first->resize(100, 80);
    auto* second = new QWidget(&host);
    second->resize(220, 160);

    {
        ZvDialog dialog(false, nullptr);
        dialog.ShowMask(first, true);
        // A mask already exists, so this call creates no second one.
        dialog.ShowMask(second, false);
        const auto labels = host.findChildren<QLabel*>();
        QCOMPARE(labels.size(), 1);
        QLabel* mask = labels.first();
        QCOMPARE(mask->parentWidget(), first);
        QCOMPARE(mask->objectName(), QStringLiteral("label_mask_with_margin"));
        // The size comes from the second target, 220 by 160, while the parent and the object name
        // still come from the first call.
        QCOMPARE(mask->geometry(), QRect(0, 0, 220, 160));
        dialog.SlotHideMask();
        // No events are processed in between, so the label must be deleted directly and not
        // through deleteLater.
        QVERIFY(host.findChildren<QLabel*>().isEmpty());
        dialog.SlotHideMask(); // nothing left to remove
    }
    {
        // The target goes first; the dialog then has nothing to delete.
        auto* dialog = new ZvDialog(false, nullptr);
        dialog->ShowMask(second, false);
        QCOMPARE(second->findChildren<QLabel*>().size(), 1);
        // Deletes the mask along with its parent. The dialog has to notice this, or the next call
        // would delete the label twice.
        delete second;
        dialog->SlotHideMask();
        dialog->ShowMask(first, false);
        // A new mask is made for the new target, and the flag false selects the name without
        // margin.
        QCOMPARE(first->findChild<QLabel*>()->objectName(), QStringLiteral("label_mask_no_margin"));
        delete dialog;
        // The mask belongs to first in Qt's tree, so it goes away here because the dialog's
        // destructor removes it.
        QVERIFY(!first->findChild<QLabel*>());
    }
    {
        // Closing the dialog takes the mask away.
        ZvDialog dialog(true, nullptr);
        dialog.ShowMask(first, false);
        dialog.show();
        QVERIFY(first->findChild<QLabel*>());
        dialog.hide();
        QVERIFY(!first->findChild<QLabel*>());
    }
}

// The empty size is a marker that centring() replaces. The odd sizes make the halving leave a
// remainder.
void TestWindowFrame::centring_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("smaller than the screen") << QSize(401, 301);
    QTest::newRow("larger than the screen") << QSize(0, 0); // filled in from the screen
}

void TestWindowFrame::centring()
{
    QFETCH(QSize, size);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Makes the window 201 wider and 101 higher than the screen, so both differences are negative
    // and odd.
    if (size.isEmpty())
        size = screen.size() + QSize(201, 101);
    ZvMainWindow window;
    window.resize(size);
    window.moveToCenter();
    // Whole-number division drops the remainder: on a screen 800 wide starting at 0, a width of
    // 401 gives 399 / 2 = 199.
    const QPoint expected(screen.left() + (screen.width() - size.width()) / 2,
                          screen.top() + (screen.height() - size.height()) / 2);
    QCOMPARE(window.pos(), expected);
    if (size.width() > screen.width()) {
        // Halved towards zero: -201 / 2 == -100.
        QCOMPARE(window.x(), screen.left() - 100);
        // Likewise -101 / 2 == -50; rounding down would give -51.
        QCOMPARE(window.y(), screen.top() - 50);
    }
}

// Starts from a window that is both minimised and hidden, so bringToFront has to undo two separate
// states.
void TestWindowFrame::bringToFront()
{
    ZvMainWindow window;
    window.resize(300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.setWindowState(Qt::WindowMinimized);
    window.hide();
    // Confirms that hiding kept the minimised state; otherwise the check after the call would pass
    // for nothing.
    QVERIFY(window.windowState() & Qt::WindowMinimized);

    window.bringToFront();
    QVERIFY(!(window.windowState() & Qt::WindowMinimized));
    QVERIFY(window.isVisible());
}

void TestWindowFrame::systemButtons()
{
    ZvWindowBar* bar = nullptr;
    QScopedPointer<ZvMainWindow> window(MakeMainWindow(&bar));
    bar->InitSysButton();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.data()));

    // The object names are the keys for findChild and IsChildVisible, and style sheets can select
    // by them too, so renaming a button affects more than its creation.
    const QStringList names{"min_button", "max_button", "close_button"};
    for (const QString& name : names) {
        auto* button = bar->findChild<QPushButton*>(name);
        QVERIFY2(button, qPrintable(name));
        QCOMPARE(button->size(), QSize(32, 32));
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        QVERIFY(bar->IsChildVisible(name));
    }
    QVERIFY(bar->findChild<QPushButton*>("max_button")->isCheckable());
    QWK::WidgetWindowAgent* agent = window->windowAgent();
    // The agent must know the same button object that the bar created, not just one of the same
    // name.
    QCOMPARE(agent->systemButton(QWK::WindowAgentBase::Close),
             bar->findChild<QPushButton*>("close_button"));

    window->setSystemButtonsVisible(false);
    // The visibility is also recorded as an attribute of the agent, so both sides have to change
    // together.
    QCOMPARE(agent->windowAttribute("no-system-buttons"), QVariant(true));
    for (const QString& name : names)
        QVERIFY2(!bar->IsChildVisible(name), qPrintable(name));
    window->setSystemButtonsVisible(true);
    for (const QString& name : names)
        QVERIFY2(bar->IsChildVisible(name), qPrintable(name));
    // Unknown attribute names are refused with false.
    QVERIFY(!agent->setWindowAttribute("unknown-key", true));

    // A bar that reaches its window after InitSysButton registers its buttons then.
    auto* second = new ZvWindowBar();
    // This bar has no parent yet, so there is no window whose agent could take the buttons.
    second->InitSysButton();
    QScopedPointer<ZvMainWindow> other(new ZvMainWindow());
    // Set before the bar arrives, so the hidden state must be remembered by the window and applied
    // to buttons that come later.
    other->setSystemButtonsVisible(false);
    other->setMenuWidget(second);
    other->show();
    QVERIFY(QTest::qWaitForWindowExposed(other.data()));
    QVERIFY(!second->IsChildVisible("min_button"));

    // The maximise button follows the window, and clicking it toggles the window.
    auto* max = bar->findChild<QPushButton*>("max_button");
    max->click();
    // The window state may change some time after the click, so it is polled.
    QTRY_VERIFY(window->isMaximized());
    // A click toggles a checkable button by itself; the check is that button and window still
    // agree after both clicks.
    QVERIFY(max->isChecked());
    max->click();
    QTRY_VERIFY(!window->isMaximized());
    QVERIFY(!max->isChecked());
    bar->findChild<QPushButton*>("close_button")->click();
    // Closing must hide the window without deleting it, because the scoped pointer still owns it.
    QVERIFY(!window->isVisible());
}

void TestWindowFrame::doubleClickMaximises()
{
    ZvWindowBar* bar = nullptr;
    QScopedPointer<ZvMainWindow> window(MakeMainWindow(&bar));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.data()));
    // Sent to the bar widget directly. The bar has no system buttons here, so (200, 20) is plain
    // title area.
    QTest::mouseDClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(200, 20));
    QTRY_VERIFY(window->isMaximized());
    QTest::mouseDClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(200, 20));
    QTRY_VERIFY(!window->isMaximized());

    window->showFullScreen();
    QTRY_VERIFY(window->isFullScreen());
    QTest::mouseDClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(200, 20));
    // A double click must neither leave full screen nor maximise the window.
    QVERIFY(window->isFullScreen());
    QVERIFY(!window->isMaximized());
}

// Checks the flags on both the QWidget and its QWindow, since they are stored separately and can
// differ when just one of them is changed.
void TestWindowFrame::transWidgetFlags()
{
    QWidget window;
    window.resize(200, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWindow* handle = window.windowHandle();

    struct Case
    {
        // The four rows cover every combination: the result equals onTop, and popup alone does not
        // pin the window.
        bool onTop, popup, expected;
    } cases[] = {{true, false, true}, {false, true, false}, {true, true, true}, {false, false, false}};
    for (const Case& c : cases) {
        ZvTransWidget::SetWidgetStaysOnTop(&window, c.onTop, c.popup);
        // QWidget::setWindowFlags hides a shown window, so the flags have to be changed in a way
        // that avoids this or shows it again.
        QVERIFY(window.isVisible()); // a shown window stays shown
        QCOMPARE(bool(handle->flags() & Qt::WindowStaysOnTopHint), c.expected);
        // The widget's copy must match too, because a native window created again later takes its
        // flags from the widget.
        QCOMPARE(bool(window.windowFlags() & Qt::WindowStaysOnTopHint), c.expected);
    }

    ZvTransWidget::SetWidgetIgnoresMouseEvents(&window, true);
    QVERIFY(window.isVisible());
    QVERIFY(handle->flags() & Qt::WindowTransparentForInput);
    ZvTransWidget::SetWidgetIgnoresMouseEvents(&window, false);
    QVERIFY(!(handle->flags() & Qt::WindowTransparentForInput));
    ZvTransWidget::SetHasShadow(&window, false); // accepted, nothing to do

    // Member forms act on the instance's own window; the member level call always pins.
    ZvTransWidget trans;
    trans.SetMiniaturizable(true);
    QVERIFY(trans.testAttribute(Qt::WA_TranslucentBackground));
    // The widget was never shown, so its native window has been created ahead of that.
    QVERIFY(trans.windowHandle());
    // The alpha channel is part of the format requested for the native window, so translucency
    // must be set up before that window is created.
    QCOMPARE(trans.windowHandle()->requestedFormat().alphaBufferSize(), 8);
    QVERIFY(trans.windowFlags() & Qt::WindowMinimizeButtonHint);
    trans.SetWidgetStaysOnTop(false);
    // The argument was false and the flag is still set, so a caller cannot unpin the window with
    // this overload.
    QVERIFY(trans.windowHandle()->flags() & Qt::WindowStaysOnTopHint);

    // Null widgets are ignored.
    ZvTransWidget::SetWidgetStaysOnTop(nullptr, true, false);
    ZvTransWidget::StartNativeSystemMove(nullptr);
}

ZV_TEST_MAIN(TestWindowFrame)
#include "tst_windowframe.moc"
