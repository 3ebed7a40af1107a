// Texts readable where the program draws over others' pixels, measured on the screen: Qt's
// file dialog under both themes (a list row, the header, the path and type fields, the side
// bar), Qt's own dialog texts in the interface language, and the floating bottom bar of the
// main window over a white picture. Screenshots go to screenshots/readable_*.png.
#include "MainView.h"
#include "SettingManager.h"
#include "TestSupport.h"
#include "VideoWidget.h"
#include "WindowTestUtil.h"
#include "ZvApplication.h"
#include "ZvFileDialog.h"
#include "ZvMultiLang.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QTreeView>
#include <QtTest>

#include <cmath>

namespace {

double Luminance(QRgb c)
{
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double Contrast(QRgb a, QRgb b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// The contrast between the text of an area and what is behind it: the background is the
// area's most common colour, the text the pixel that differs from it most.
double TextContrast(const QImage& image, const QRect& area)
{
    QHash<QRgb, int> counts;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000u];
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    double best = 1.0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        best = qMax(best, Contrast(it.key(), background));
    return best;
}

// Whether the screen shows the floating bar under a label's area, rather than the white
// picture it floats over: the area is not all of the picture's white.
bool BarPainted(const QImage& shot, const QRect& area)
{
    const QRect r = area.intersected(shot.rect());
    if (r.isEmpty())
        return false;
    int white = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            white += qGray(shot.pixel(x, y)) > 240 ? 1 : 0;
    return white < r.width() * r.height() / 2;
}

// The screen's pixels of a widget's window, as the user sees them.
QImage Screen(QWidget* window)
{
    return QGuiApplication::primaryScreen()->grabWindow(window->winId()).toImage();
}

QRect Area(QWidget* widget, QWidget* window, const QRect& local)
{
    return QRect(widget->mapTo(window, local.topLeft()), local.size());
}

void SetGeneral(const QString& key, const QVariant& value)
{
    SettingManager* s = SettingManager::getInstance();
    QVariantMap general = s->GetGroupOption(QStringLiteral("General"));
    general.insert(key, value);
    s->SetGroupOption(QStringLiteral("General"), general);
}

} // namespace

class TestReadability : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void fileDialog_data();
    void fileDialog();
    void fileDialogFollowsTheLanguage();
    void floatingBarOverWhite();

private:
    QString m_dir;
    QTemporaryDir m_files;
};

void TestReadability::initTestCase()
{
    m_dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QVERIFY(QDir().mkpath(m_dir));
    for (const char* name : {"alpha.mp4", "beta.mkv", "gamma.srt"}) {
        QFile f(m_files.filePath(QLatin1String(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
}

void TestReadability::cleanup()
{
    ZvApplication::s_instance->SetCurrentTheme(QStringLiteral("dark"));
    ZvApplication::s_instance->SetCurrentLanguage(QStringLiteral("English"));
}

void TestReadability::fileDialog_data()
{
    QTest::addColumn<QString>("theme");
    QTest::newRow("dark") << "dark";
    QTest::newRow("light") << "light";
}

void TestReadability::fileDialog()
{
    QFETCH(QString, theme);
    ZvApplication::s_instance->SetCurrentTheme(theme);
    QFileDialog dialog(nullptr, QStringLiteral("Open Media Files"), m_files.path(),
                       QStringLiteral("Media (*.mp4 *.mkv);;Subtitle Files (*.srt)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setViewMode(QFileDialog::Detail);
    ZvWidgets::ZvFileDialog::Prepare(&dialog);
    dialog.resize(760, 480);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    QVERIFY(tree);
    QTRY_VERIFY(tree->model()->rowCount(tree->rootIndex()) >= 2);
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(name);
    name->setText(QStringLiteral("alpha.mp4"));
    QTest::qWait(300);
    const QImage shot = Screen(&dialog);
    shot.save(m_dir + QStringLiteral("/readable_filedialog_%1.png").arg(theme));

    // A row's name (after its icon), the first header section, the two fields, the side bar.
    const QModelIndex first = tree->model()->index(0, 0, tree->rootIndex());
    QRect row = tree->visualRect(first).adjusted(24, 0, 0, 0);
    row.setWidth(qMin(row.width(), 120));
    const QRect rowArea = Area(tree->viewport(), &dialog, row);
    QHeaderView* header = tree->header();
    const QRect headerArea = Area(header, &dialog, QRect(2, 1, qMin(header->sectionSize(0), 120) - 4, header->height() - 2));
    const QRect nameArea = Area(name, &dialog, name->rect().adjusted(4, 4, -4, -4));
    auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    QVERIFY(types);
    const QRect typeArea = Area(types, &dialog, QRect(4, 4, types->width() / 2, types->height() - 8));
    auto* look = dialog.findChild<QComboBox*>(QStringLiteral("lookInCombo"));
    QVERIFY(look);
    const QRect lookArea = Area(look, &dialog, QRect(24, 4, look->width() / 2, look->height() - 8));
    auto* side = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
    QVERIFY(side);
    const QModelIndex place = side->model()->index(0, 0);
    const QRect sideArea = Area(side->viewport(), &dialog, side->visualRect(place).adjusted(24, 0, 0, 0));

    const struct
    {
        const char* what;
        QRect area;
    } checks[] = {{"list row", rowArea}, {"header", headerArea}, {"file name field", nameArea},
                  {"files of type", typeArea}, {"look in", lookArea}, {"side bar", sideArea}};
    for (const auto& check : checks) {
        const double contrast = TextContrast(shot, check.area);
        QVERIFY2(contrast >= 4.5, qPrintable(QStringLiteral("%1: %2:1").arg(QLatin1String(check.what)).arg(contrast)));
    }

    // The path completer is a window of its own, styled by name.
    QCompleter* completer = dialog.findChild<QCompleter*>();
    QVERIFY(completer);
    QCOMPARE(completer->popup()->objectName(), QStringLiteral("file_dialog_completer"));
    name->setFocus();
    name->clear();
    QTest::keyClicks(name, QStringLiteral("a"));
    QTRY_VERIFY(completer->popup()->isVisible());
    QTest::qWait(200);
    QAbstractItemView* popup = completer->popup();
    const QImage pop = Screen(popup);
    pop.save(m_dir + QStringLiteral("/readable_completer_%1.png").arg(theme));
    const QRect item = popup->visualRect(popup->model()->index(0, 0)).adjusted(20, 0, 0, 0);
    const double contrast = TextContrast(pop, QRect(popup->viewport()->mapTo(popup, item.topLeft()), item.size()));
    QVERIFY2(contrast >= 4.5, qPrintable(QStringLiteral("completer: %1:1").arg(contrast)));
    dialog.reject();
}

void TestReadability::fileDialogFollowsTheLanguage()
{
    QVERIFY2(!ZvMultiLang::QtTranslationFile(QStringLiteral("German")).isEmpty(),
             "Qt's translations (qttranslations5-l10n) are installed");
    QFileDialog dialog(nullptr, QStringLiteral("Open"), m_files.path());
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    ZvWidgets::ZvFileDialog::Prepare(&dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    QVERIFY(buttons);
    QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
    QVERIFY(cancel);
    QCOMPARE(cancel->text().remove(QLatin1Char('&')), QStringLiteral("Cancel"));

    // Switched with the interface language, while the dialog is open.
    ZvApplication::s_instance->SetCurrentLanguage(QStringLiteral("German"));
    QTRY_COMPARE(cancel->text().remove(QLatin1Char('&')), QStringLiteral("Abbrechen"));
    QTest::qWait(200);
    Screen(&dialog).save(m_dir + QStringLiteral("/readable_filedialog_german.png"));
    ZvApplication::s_instance->SetCurrentLanguage(QStringLiteral("English"));
    QTRY_COMPARE(cancel->text().remove(QLatin1Char('&')), QStringLiteral("Cancel"));
}

void TestReadability::floatingBarOverWhite()
{
    const QString white = ZvTest::MakeFixture(
        QStringLiteral("white16x10.mp4"), {"-f", "lavfi", "-i", "color=c=white:size=320x200:rate=5:duration=600", "-c:v",
                                      "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p"});
    QVERIFY(!white.isEmpty());
    SetGeneral(QStringLiteral("window_float"), true);
    MainView view;
    view.OperateCommandLine({QStringLiteral("ZvPlayer")});
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.resize(960, 600);
    QTRY_COMPARE(view.size(), QSize(960, 600));
    VideoWidget* video = view.GetVideoWidget();
    video->OpenMediaFile(white);
    QTRY_VERIFY_WITH_TIMEOUT(!video->GetMediaFilePath().isEmpty(), 20000);
    QCOMPARE(video->DisplayMode, 1);
    QLabel* elapsed = video->findChild<QWidget*>(QStringLiteral("widget_tool"))->findChild<QLabel*>(QStringLiteral("label_text"));
    QVERIFY(elapsed);
    // The picture is white right above the bar, and the bar shows a time.
    QTRY_VERIFY_WITH_TIMEOUT(!elapsed->text().isEmpty() && elapsed->isVisible(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            const QImage shot = Screen(&view);
            // The picture fills the window (same shape), so the time label sits over white.
            const QPoint above = video->mapTo(&view, QPoint(40, video->height() - 90));
            return qGray(shot.pixel(above)) > 240;
        }(),
        20000);
    // The bars may have hidden while the picture came (their rest timer runs from the start):
    // a hover brings them back, and the screen is read once it shows the bar painted over the
    // picture, not merely once the label counts as visible.
    QImage shot;
    const bool painted = QTest::qWaitFor(
        [&] {
            QHoverEvent move(QEvent::HoverMove, QPointF(60, 60), QPointF(50, 50));
            QCoreApplication::sendEvent(&view, &move);
            if (!elapsed->isVisible())
                return false;
            shot = Screen(&view);
            return BarPainted(shot, Area(elapsed, &view, elapsed->rect()));
        },
        20000);
    shot.save(m_dir + QStringLiteral("/readable_floating_bar.png"));
    QVERIFY2(painted, "the floating bar is painted over the white picture");
    const QRect area = Area(elapsed, &view, elapsed->rect());
    const double contrast = TextContrast(shot, area);
    QVERIFY2(contrast >= 4.5, qPrintable(QStringLiteral("time label: %1:1").arg(contrast)));
    SetGeneral(QStringLiteral("window_float"), false);
}

int main(int argc, char** argv)
{
    ZvTest::PrepareEnvironment();
    ZvApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    WindowTest::StartApplication(app);
    TestReadability tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_readability_xvfb.moc"
