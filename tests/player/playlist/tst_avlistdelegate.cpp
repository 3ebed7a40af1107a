#include "AVListDelegate.h"
#include "AVListManager.h"
#include "AVListModel.h"
#include "AVListView.h"
#include "PanelTestUtil.h"
#include "TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>

using namespace PlaylistTest;
using namespace PanelTest;

namespace {

struct Rig
{
    AVListView view;
    AVListModel* model;
    AVListManager* store;

    Rig()
    {
        view.resize(360, 400);
        model = new AVListModel(&view);
        store = new AVListManager(&view);
        model->SetupListManager(store);
        view.setModel(model);
    }
    AVListDelegate* delegate() const { return qobject_cast<AVListDelegate*>(view.itemDelegate()); }
    QStyleOptionViewItem option(const QRect& rect) const
    {
        QStyleOptionViewItem o;
        o.initFrom(&view);
        o.rect = rect;
        return o;
    }
};

bool Near(QRgb a, const QColor& b, int tolerance = 3)
{
    return qAbs(qRed(a) - b.red()) <= tolerance && qAbs(qGreen(a) - b.green()) <= tolerance
        && qAbs(qBlue(a) - b.blue()) <= tolerance;
}

// The data of a test that runs in both layouts.
void BothLayouts()
{
    QTest::addColumn<bool>("listMode");
    QTest::newRow("compact rows") << true;
    QTest::newRow("thumbnail rows") << false;
}

// The row painted over black, as tall as the layout's rows.
QImage PaintRow(const Rig& rig, const QModelIndex& index, bool listMode)
{
    QImage canvas(360, 80, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::black);
    {
        QPainter p(&canvas);
        rig.delegate()->paint(&p, rig.option(QRect(0, 0, 360, listMode ? 40 : 80)), index);
    }
    return canvas;
}

} // namespace

class TestAVListDelegate : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        ResetStore();
        ResetRecords();
    }

    void hitTest_data();
    void hitTest();
    void sizes();
    void accentFillOfPlayingRow_data();
    void accentFillOfPlayingRow();
    void scaledPicturesCached();
    void longUrlsStayApart_data();
    void longUrlsStayApart();
    void dragPictureReadable();
    void addressPaintedWithoutSecrets_data();
    void addressPaintedWithoutSecrets();
};

void TestAVListDelegate::hitTest_data()
{
    QTest::addColumn<bool>("listMode");
    QTest::addColumn<QPoint>("pos"); // relative to a row at (0, 80) of 360 x rowHeight
    QTest::addColumn<int>("hit");    // 0 none, 1 close, 2 play
    // Thumbnail rows: R = 359, T = 80.
    QTest::newRow("thumb close top-left") << false << QPoint(323, 108) << 1;
    QTest::newRow("thumb close bottom-right") << false << QPoint(346, 131) << 1;
    QTest::newRow("thumb right of close") << false << QPoint(347, 120) << 0;
    QTest::newRow("thumb above close") << false << QPoint(330, 107) << 0;
    QTest::newRow("thumb play top-left") << false << QPoint(44, 104) << 2;
    QTest::newRow("thumb play bottom-right") << false << QPoint(75, 135) << 2;
    QTest::newRow("thumb left of play") << false << QPoint(43, 110) << 0;
    QTest::newRow("thumb below play") << false << QPoint(60, 136) << 0;
    // Compact rows.
    QTest::newRow("list close top-left") << true << QPoint(323, 88) << 1;
    QTest::newRow("list close bottom-right") << true << QPoint(346, 111) << 1;
    QTest::newRow("list below close") << true << QPoint(330, 112) << 0;
    QTest::newRow("list play top-left") << true << QPoint(12, 92) << 2;
    QTest::newRow("list play bottom-right") << true << QPoint(27, 107) << 2;
    QTest::newRow("list right of play") << true << QPoint(28, 100) << 0;
    QTest::newRow("list name") << true << QPoint(150, 100) << 0;
}

void TestAVListDelegate::hitTest()
{
    QFETCH(bool, listMode);
    QFETCH(QPoint, pos);
    QFETCH(int, hit);
    WriteList(FakeList(3));
    Rig rig;
    rig.view.listMode = listMode;
    AVListDelegate* d = rig.delegate();
    QSignalSpy close(d, &AVListDelegate::SignalClickedClose);
    QSignalSpy play(d, &AVListDelegate::SignalClickedPlay);
    const QRect row(0, 80, 360, listMode ? 40 : 80);
    const QModelIndex index = rig.model->index(1, 0);
    QMouseEvent press(QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    d->editorEvent(&press, rig.model, rig.option(row), index);
    QCOMPARE(close.count(), hit == 1 ? 1 : 0);
    QCOMPARE(play.count(), hit == 2 ? 1 : 0);
    if (hit) {
        QCOMPARE(hit == 1 ? d->closeButtonState : d->playButtonState, int(QStyle::State_Sunken));
        QCOMPARE(d->hoverRow, 1);
        QMouseEvent release(QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        d->editorEvent(&release, rig.model, rig.option(row), index);
        QCOMPARE(hit == 1 ? d->closeButtonState : d->playButtonState, int(QStyle::State_Raised));
        QCOMPARE(close.count() + play.count(), 1); // not again on the release
    }
    // A right press over a button arms it but opens or removes nothing.
    QMouseEvent right(QEvent::MouseButtonPress, pos, Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    d->editorEvent(&right, rig.model, rig.option(row), index);
    QCOMPARE(close.count() + play.count(), hit ? 1 : 0);
    // Moving away returns both buttons to normal.
    QMouseEvent away(QEvent::MouseMove, QPoint(200, 90), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    d->editorEvent(&away, rig.model, rig.option(row), index);
    QCOMPARE(d->closeButtonState, int(QStyle::State_Enabled));
    QCOMPARE(d->playButtonState, int(QStyle::State_Enabled));
}

void TestAVListDelegate::sizes()
{
    WriteList(FakeList(2));
    Rig rig;
    AVListDelegate* d = rig.delegate();
    QCOMPARE(d->sizeHint(rig.option(QRect()), QModelIndex()), QSize(-1, -1));
    QCOMPARE(d->sizeHint(rig.option(QRect()), rig.model->index(0, 0)), QSize(100, 80));
    rig.view.listMode = true;
    QCOMPARE(d->sizeHint(rig.option(QRect()), rig.model->index(0, 0)), QSize(100, 40));
}

void TestAVListDelegate::accentFillOfPlayingRow_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("listMode");
    QTest::addColumn<bool>("filled");
    QTest::newRow("playing thumbnail row") << 1 << false << true;
    QTest::newRow("paused thumbnail row") << 2 << false << true;
    QTest::newRow("stopped thumbnail row") << 0 << false << false;
    QTest::newRow("playing compact row") << 1 << true << false;
}

void TestAVListDelegate::accentFillOfPlayingRow()
{
    QFETCH(int, state);
    QFETCH(bool, listMode);
    QFETCH(bool, filled);
    WriteList(FakeList(2));
    Rig rig;
    rig.view.listMode = listMode;
    rig.view.setIconPath(QStringLiteral(":/res/skin/dark/resources/main/playlist/"));
    rig.view.setBackColor(QColor(10, 20, 30));
    rig.store->UpdateListItemState(QStringLiteral("/m/0.mp4"), state);
    const QModelIndex index = rig.model->index(0, 0);
    index.data(AVListModel::InfoRole); // filled from the record
    const QImage canvas = PaintRow(rig, index, listMode);
    // Black under RGBA(32, 184, 156, 50).
    const QColor accent(32 * 50 / 255, 184 * 50 / 255, 156 * 50 / 255);
    QCOMPARE(Near(canvas.pixel(4, 4), accent), filled);
    if (!filled)
        QVERIFY(Near(canvas.pixel(4, 4), Qt::black));
    if (!listMode) {
        // The placeholder frame is filled with the view's back colour.
        QVERIFY(Near(canvas.pixel(13, 9), QColor(26, 36, 46), 8)); // under the placeholder's light veil
    }
}

void TestAVListDelegate::scaledPicturesCached()
{
    WriteList(FakeList(1));
    Rig rig;
    AVListDelegate* d = rig.delegate();
    QImage picture(384, 216, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QPixmap a = d->ScaledPicture(picture, QSize(96, 64), 1.0);
    QCOMPARE(a.size(), QSize(96, 54));
    QCOMPARE(d->cachedPictures(), 1);
    const QPixmap b = d->ScaledPicture(picture, QSize(96, 64), 1.0);
    QCOMPARE(b.cacheKey(), a.cacheKey());
    QCOMPARE(d->cachedPictures(), 1);
    const QPixmap hi = d->ScaledPicture(picture, QSize(96, 64), 2.0);
    QCOMPARE(hi.size(), QSize(192, 108));
    QCOMPARE(hi.devicePixelRatio(), 2.0);
    QCOMPARE(d->cachedPictures(), 2);
    QImage other = picture.copy();
    other.setPixel(0, 0, qRgb(0, 0, 255)); // another picture: another entry
    d->ScaledPicture(other, QSize(96, 64), 1.0);
    QCOMPARE(d->cachedPictures(), 3);
}

// Two long addresses of one server that differ only at their end: their rows (and their drag
// pictures) differ, in both layouts.
void TestAVListDelegate::longUrlsStayApart_data()
{
    BothLayouts();
}

void TestAVListDelegate::longUrlsStayApart()
{
    QFETCH(bool, listMode);
    const QString base = QStringLiteral("http://127.0.0.1:8765/second/a/rather/long/folder/of/streams/on/one/"
                                        "server/that/goes/on/and/on/");
    WriteUrlList({base + QLatin1String("first.m3u8"), base + QLatin1String("other.m3u8")});
    Rig rig;
    rig.view.listMode = listMode;
    rig.view.setDeepColor(Qt::white);
    rig.view.show();
    QImage rows[2];
    for (int i = 0; i < 2; ++i) {
        const QModelIndex index = rig.model->index(i, 0);
        QCOMPARE(index.data(AVListModel::InfoRole).toMap().value(QStringLiteral("is_url")).toBool(), true);
        rows[i] = PaintRow(rig, index, listMode);
    }
    QVERIFY(rows[0] != rows[1]);
    QVERIFY(rig.view.thumbnailOfIndex(rig.model->index(0, 0)).toImage()
            != rig.view.thumbnailOfIndex(rig.model->index(1, 0)).toImage());
}

// The picture that follows the pointer while a row is dragged is opaque, its text far from its
// ground in both themes' text colours.
void TestAVListDelegate::dragPictureReadable()
{
    WriteList(FakeList(1));
    Rig rig;
    rig.view.listMode = true;
    rig.view.show();
    auto luminance = [](const QColor& c) {
        auto lin = [](qreal v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
    };
    for (const QColor& text : {QColor(Qt::white), QColor(34, 34, 34)}) {
        rig.view.setDeepColor(text);
        const QImage picture = rig.view.thumbnailOfIndex(rig.model->index(0, 0)).toImage();
        QVERIFY(!picture.isNull());
        const QColor ground = picture.pixelColor(2, 2);
        QCOMPARE(ground.alpha(), 255);
        const qreal a = luminance(text), b = luminance(ground);
        const qreal contrast = (qMax(a, b) + 0.05) / (qMin(a, b) + 0.05);
        QVERIFY2(contrast >= 4.5, qPrintable(QString::number(contrast)));
    }
}

// The row of an address with a user name, password and token is painted exactly as the row of
// the same address without them, in both layouts, and so is its drag picture.
void TestAVListDelegate::addressPaintedWithoutSecrets_data()
{
    BothLayouts();
}

void TestAVListDelegate::addressPaintedWithoutSecrets()
{
    QFETCH(bool, listMode);
    const QStringList paths = {QStringLiteral("http://alice:S3cretPass@127.0.0.1:8765/live/s.m3u8?token=abc123"),
                               QStringLiteral("http://127.0.0.1:8765/live/s.m3u8")};
    WriteUrlList(paths);
    Rig rig;
    rig.view.listMode = listMode;
    rig.view.setDeepColor(Qt::white);
    rig.view.show();
    QImage rows[2];
    for (int i = 0; i < 2; ++i) {
        const QModelIndex index = rig.model->index(i, 0);
        QCOMPARE(index.data(AVListModel::InfoRole).toMap().value(QStringLiteral("path")).toString(), paths[i]);
        rows[i] = PaintRow(rig, index, listMode);
    }
    QVERIFY(rows[0] == rows[1]);
    QCOMPARE(rig.model->index(0, 0).data(Qt::ToolTipRole).toString(), paths[1]);
    QVERIFY(rig.view.thumbnailOfIndex(rig.model->index(0, 0)).toImage()
            == rig.view.thumbnailOfIndex(rig.model->index(1, 0)).toImage());
}

ZV_TEST_MAIN(TestAVListDelegate)
#include "tst_avlistdelegate.moc"
