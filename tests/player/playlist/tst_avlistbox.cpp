#include "AVListBox.h"
#include "PanelTestUtil.h"
#include "SettingManager.h"
#include "TestSupport.h"
#include "ZvMessageBox.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTranslator>

using namespace PlaylistTest;
using namespace PanelTest;

namespace {

QPushButton* Button(AVListBox& box, const char* name)
{
    return box.findChild<QPushButton*>(QLatin1String(name));
}

QStackedWidget* Stack(AVListBox& box)
{
    return box.findChild<QStackedWidget*>();
}

QVariant Record(const char* key)
{
    return SettingManager::GetRecordValue(QLatin1String(key));
}

QString OrderStyle(AVListBox& box)
{
    return Button(box, "button_order")->styleSheet();
}

// Chooses the order action at position order in the panel's order menu, through the menu.
void ChooseInPanelMenu(AVListBox& box, int order)
{
    WhenShown<QMenu>([order](QMenu* menu) {
        menu->setActiveAction(menu->actions().at(order));
        QTest::keyClick(menu, Qt::Key_Return);
    });
    Button(box, "button_order")->click();
}

int CheckedInPanelMenu(AVListBox& box)
{
    int checked = -1;
    WhenShown<QMenu>([&checked](QMenu* menu) {
        for (int i = 0; i < menu->actions().size(); ++i) {
            if (menu->actions().at(i)->isChecked())
                checked = i;
        }
        menu->close();
    });
    Button(box, "button_order")->click();
    return checked;
}

} // namespace

class TestAVListBox : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        ResetStore();
        ResetRecords();
    }

    void firstStart();
    void incognito_data();
    void incognito();
    void orderFromPanelMenu_data();
    void orderFromPanelMenu();
    void orderFromViewMenu();
    void storedOrderOutOfRange();
    void clear_data();
    void clear();
    void clearWithoutAsking();
    void orderNavigation_data();
    void orderNavigation();
    void previousAndNext();
    void rowLayoutAndLanguage();
};

void TestAVListBox::firstStart()
{
    AVListBox box;
    QCOMPARE(box.listView()->listMode, false);
    QVERIFY(!Button(box, "button_view")->isChecked());
    QCOMPARE(Button(box, "button_view")->toolTip(), QStringLiteral("Grid View"));
    QCOMPARE(Stack(box)->currentIndex(), 0);
    QVERIFY(!Button(box, "button_clear")->isEnabled());
    QVERIFY(!Button(box, "button_add")->isHidden());
    QVERIFY(OrderStyle(box).endsWith(QLatin1String("/resources/main/tool/order_list.png);}")));
    QVERIFY(OrderStyle(box).startsWith(QLatin1String("QPushButton#button_order{image: url(")));
    QCOMPARE(Button(box, "side_right")->toolTip(), QStringLiteral("Collapse Playlist"));
    QCOMPARE(Button(box, "button_clear")->toolTip(), QStringLiteral("Clear Playlist"));
    QVERIFY(!Record("av_private").isValid());
    // The picture files the panel names are in the theme.
    for (int order = 0; order <= 4; ++order)
        QVERIFY2(!QImage(AVListBox::OrderPicture(order)).isNull(), qPrintable(AVListBox::OrderPicture(order)));
    QCOMPARE(AVListBox::OrderPicture(9), AVListBox::OrderPicture(0));
}

void TestAVListBox::incognito_data()
{
    QTest::addColumn<int>("rows");
    QTest::newRow("empty list") << 0;
    QTest::newRow("two entries") << 2;
}

void TestAVListBox::incognito()
{
    QFETCH(int, rows);
    if (rows)
        WriteList(FakeList(rows));
    AVListBox box;
    QSignalSpy changed(&box, &AVListBox::SignalPrivateChanged);
    QCOMPARE(Stack(box)->currentIndex(), rows ? 2 : 0);

    Button(box, "button_private")->click();
    QCOMPARE(Record("av_private").toBool(), true);
    QCOMPARE(Stack(box)->currentIndex(), 1);
    QCOMPARE(changed.count(), 1);
    for (const char* name : {"button_add", "button_order", "button_view", "button_private", "button_clear"})
        QVERIFY2(Button(box, name)->isHidden(), name);
    QVERIFY(!Button(box, "side_right")->isHidden());
    QVERIFY(!box.PlayListMediaOrder());

    // The list changes meanwhile (the player surface may still remove entries): the page stays.
    box.m_listManager->AddListItem(QStringLiteral("/m/new.mp4"), QVariantMap());
    QTRY_COMPARE(box.listView()->model()->rowCount(), rows + 1);
    QCoreApplication::processEvents();
    QCOMPARE(Stack(box)->currentIndex(), 1);

    box.findChild<QPushButton*>(QStringLiteral("button_cancel"))->click();
    QCOMPARE(Record("av_private").toBool(), false);
    QCOMPARE(Stack(box)->currentIndex(), 2);
    QVERIFY(Button(box, "button_clear")->isEnabled());
    QVERIFY(!Button(box, "button_add")->isHidden());
    QCOMPARE(box.m_listManager->GetListCount(), rows + 1);
    QCOMPARE(changed.count(), 2);
}

void TestAVListBox::orderFromPanelMenu_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<QString>("picture");
    QTest::newRow("Play One") << 0 << "order_single.png";
    QTest::newRow("Loop One") << 1 << "order_single_loop.png";
    QTest::newRow("Play List") << 2 << "order_list.png";
    QTest::newRow("Loop All") << 3 << "order_list_loop.png";
    QTest::newRow("Random") << 4 << "order_random.png";
}

void TestAVListBox::orderFromPanelMenu()
{
    QFETCH(int, order);
    QFETCH(QString, picture);
    AVListBox box;
    box.show();
    QCOMPARE(CheckedInPanelMenu(box), 2); // nothing stored: "Play List"
    ChooseInPanelMenu(box, order);
    QCOMPARE(Record("play_order").toInt(), order);
    QVERIFY2(OrderStyle(box).contains(QLatin1String("/main/tool/") + picture), qPrintable(OrderStyle(box)));
    QCOMPARE(CheckedInPanelMenu(box), order);
}

void TestAVListBox::orderFromViewMenu()
{
    AVListBox box;
    AVListView* view = box.listView();
    view->InitMenu();
    QMenu* orderMenu = SubMenu(view->contextMenu(), QStringLiteral("Playback Order"));
    QVERIFY(orderMenu);
    emit orderMenu->aboutToShow();
    QVERIFY(orderMenu->actions().at(2)->isChecked());
    orderMenu->actions().at(4)->trigger();
    QCOMPARE(Record("play_order").toInt(), 4);
    QVERIFY(OrderStyle(box).contains(QLatin1String("order_random.png")));
    orderMenu->actions().at(1)->trigger();
    QCOMPARE(Record("play_order").toInt(), 1);
    QVERIFY(OrderStyle(box).contains(QLatin1String("order_single_loop.png")));
}

void TestAVListBox::storedOrderOutOfRange()
{
    SettingManager::SetRecordValue(QStringLiteral("play_order"), 7);
    WriteList(FakeList(3));
    AVListBox box;
    box.show();
    QVERIFY(OrderStyle(box).contains(QLatin1String("order_single.png")));
    QCOMPARE(CheckedInPanelMenu(box), 2);
    AVListView* view = box.listView();
    view->InitMenu();
    QMenu* orderMenu = SubMenu(view->contextMenu(), QStringLiteral("Playback Order"));
    emit orderMenu->aboutToShow();
    QVERIFY(orderMenu->actions().at(2)->isChecked());
    // The order starts again at the first entry.
    box.m_listManager->UpdateListItemValid(QStringLiteral("/m/1.mp4"), true);
    QSignalSpy open(&box, &AVListBox::SignalOpenFile);
    QVERIFY(box.PlayListMediaOrder());
    QCOMPARE(open.at(0).at(0).toMap().value("path").toString(), QStringLiteral("/m/0.mp4"));
}

void TestAVListBox::clear_data()
{
    QTest::addColumn<int>("answer"); // 0 close the box, 1 Cancel, 3 OK
    QTest::addColumn<bool>("cleared");
    QTest::newRow("close") << 0 << false;
    QTest::newRow("Cancel") << 1 << false;
    QTest::newRow("OK") << 3 << true;
}

void TestAVListBox::clear()
{
    QFETCH(int, answer);
    QFETCH(bool, cleared);
    WriteList(FakeList(3));
    qApp->setProperty("app_title", QStringLiteral("Player Title"));
    AVListBox box;
    QSignalSpy stop(&box, &AVListBox::SignalStopCurrentFile);
    QString title;
    QString text;
    WhenShown<ZvWidgets::ZvMessageBox>([&](ZvWidgets::ZvMessageBox* msg) {
        title = msg->windowTitle();
        for (QLabel* l : msg->findChildren<QLabel*>()) {
            if (l->text().contains(QLatin1String("clear the playlist")))
                text = l->text();
        }
        if (answer == 0)
            msg->reject();
        else if (answer == 1)
            msg->findChildren<QPushButton*>(QStringLiteral("button_cancel")).first()->click();
        else
            msg->findChild<QPushButton*>(QStringLiteral("button_ok"))->click();
    });
    Button(box, "button_clear")->click();
    QCOMPARE(text, QStringLiteral("Are you sure you want to clear the playlist?"));
    QCOMPARE(stop.count(), cleared ? 1 : 0);
    QCOMPARE(box.m_listManager->GetListCount(), cleared ? 0 : 3);
    QTRY_COMPARE(Stack(box)->currentIndex(), cleared ? 0 : 2);
    QCOMPARE(Button(box, "button_clear")->isEnabled(), !cleared);
}

void TestAVListBox::clearWithoutAsking()
{
    WriteList(FakeList(2));
    AVListBox box;
    QSignalSpy stop(&box, &AVListBox::SignalStopCurrentFile);
    box.ClearAVList();
    QCOMPARE(stop.count(), 1);
    QCOMPARE(box.m_listManager->GetListCount(), 0);
    QCOMPARE(box.listView()->model()->rowCount(), 0);
}

void TestAVListBox::orderNavigation_data()
{
    QTest::addColumn<QVariant>("order");
    QTest::addColumn<bool>("incognito");
    QTest::addColumn<int>("opened"); // row opened from the last entry; -1 none
    QTest::newRow("Play One") << QVariant(0) << false << -1;
    QTest::newRow("Loop One") << QVariant(1) << false << 2;
    QTest::newRow("Play List") << QVariant(2) << false << -1;
    QTest::newRow("absent = Play List") << QVariant() << false << -1;
    QTest::newRow("Loop All") << QVariant(3) << false << 0;
    QTest::newRow("Random") << QVariant(4) << false << -2; // another entry
    QTest::newRow("incognito, Loop All") << QVariant(3) << true << -1;
}

void TestAVListBox::orderNavigation()
{
    QFETCH(QVariant, order);
    QFETCH(bool, incognito);
    QFETCH(int, opened);
    if (order.isValid())
        SettingManager::SetRecordValue(QStringLiteral("play_order"), order);
    SettingManager::SetRecordValue(QStringLiteral("av_private"), incognito);
    WriteList(FakeList(3));
    AVListBox box;
    box.m_listManager->UpdateListItemValid(QStringLiteral("/m/2.mp4"), true);
    QSignalSpy open(&box, &AVListBox::SignalOpenFile);
    const bool result = box.PlayListMediaOrder();
    QCOMPARE(result, opened != -1);
    QCOMPARE(open.count(), opened != -1 ? 1 : 0);
    if (opened >= 0) {
        QCOMPARE(open.at(0).at(0).toMap().value("path").toString(), QStringLiteral("/m/%1.mp4").arg(opened));
        QCOMPARE(open.at(0).at(1).toBool(), true);
    } else if (opened == -2) {
        QVERIFY(open.at(0).at(0).toMap().value("path").toString() != QLatin1String("/m/2.mp4"));
    }
}

void TestAVListBox::previousAndNext()
{
    AVListBox empty;
    QVERIFY(!empty.PlayListMediaPre());
    QVERIFY(!empty.PlayListMediaNext());
    QVERIFY(!empty.PlayListMediaOrder());

    WriteList(FakeList(3));
    AVListBox box;
    QSignalSpy open(&box, &AVListBox::SignalOpenFile);
    QVERIFY(box.PlayListMediaPre()); // no current entry: the first
    QCOMPARE(open.takeFirst().at(0).toMap().value("path").toString(), QStringLiteral("/m/0.mp4"));
    box.m_listManager->UpdateListItemValid(QStringLiteral("/m/0.mp4"), true);
    QVERIFY(box.PlayListMediaPre()); // on the first: the last
    QCOMPARE(open.takeFirst().at(0).toMap().value("path").toString(), QStringLiteral("/m/2.mp4"));
    QVERIFY(box.PlayListMediaNext());
    QCOMPARE(open.takeFirst().at(0).toMap().value("path").toString(), QStringLiteral("/m/1.mp4"));
    box.listView()->ActiveIndex(7); // outside the rows: nothing
    QCOMPARE(open.count(), 0);
}

void TestAVListBox::rowLayoutAndLanguage()
{
    WriteList(FakeList(2));
    {
        AVListBox box;
        Button(box, "button_view")->click();
        QVERIFY(box.listView()->listMode);
        QCOMPARE(Button(box, "button_view")->toolTip(), QStringLiteral("List View"));
        QCOMPARE(Record("list_mode").toBool(), true);
        QCOMPARE(box.listView()->sizeHintForRow(0), 40);
    }
    AVListBox box;
    QVERIFY(box.listView()->listMode);
    QVERIFY(Button(box, "button_view")->isChecked());

    // A language change reaches the texts, the built menus included.
    box.listView()->InitMenu();
    QTranslator german;
    QVERIFY(german.load(QStringLiteral(":/res/conf/common/qm/main/German.qm")));
    QCoreApplication::installTranslator(&german);
    QCoreApplication::processEvents();
    QCOMPARE(Button(box, "button_view")->toolTip(), QStringLiteral("Listenansicht"));
    QCOMPARE(Button(box, "button_clear")->toolTip(), QStringLiteral("Wiedergabeliste leeren"));
    QVERIFY(ActionByText(box.listView()->contextMenu(), QStringLiteral("Abspielen")));
    QVERIFY(box.findChild<QLabel*>(QStringLiteral("label_gray"))->text().startsWith(QLatin1String("Im Inkognito")));
    QCoreApplication::removeTranslator(&german);
}

ZV_TEST_MAIN(TestAVListBox)
#include "tst_avlistbox.moc"
