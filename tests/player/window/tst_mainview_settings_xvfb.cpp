// The preferences opened from the running main window: the page asked for, the save on close
// and its effect on the window.
#include "MainView.h"
#include "SettingBox.h"
#include "SettingManager.h"
#include "SettingOptions.h"
#include "TestSupport.h"
#include "WindowTestUtil.h"
#include "VideoWidget.h"
#include "ZvApplication.h"
#include "ZvMarkBox.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QtTest>

namespace {

void SetGeneral(const QString& key, const QVariant& value)
{
    SettingManager* s = SettingManager::getInstance();
    QVariantMap general = s->GetGroupOption(QStringLiteral("General"));
    general.insert(key, value);
    s->SetGroupOption(QStringLiteral("General"), general);
}

SettingBox* OpenBox()
{
    return qobject_cast<SettingBox*>(QApplication::activeModalWidget());
}

} // namespace

class TestMainViewSettings : public QObject
{
    Q_OBJECT
private slots:
    void preferencesChangeTheWindow();
    void shortcutsPageOnRequest();
};

void TestMainViewSettings::preferencesChangeTheWindow()
{
    SetGeneral(QStringLiteral("window_float"), false);
    MainView view;
    view.OperateCommandLine({QStringLiteral("ZvPlayer")});
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCOMPARE(view.GetVideoWidget()->DisplayMode, 0);

    bool seen = false;
    QTimer::singleShot(0, this, [&] {
        const auto closeOnFailure = qScopeGuard([] { if (OpenBox()) OpenBox()->reject(); });
        QTRY_VERIFY(OpenBox());
        SettingBox* box = OpenBox();
        seen = true;
        QCOMPARE(box->parentWidget(), static_cast<QWidget*>(&view));
        QTRY_COMPARE(box->CurrentIndex(), 0);
        // General page: auto-hide the bars (third switch; the first row is hidden).
        box->generalPage()->findChildren<QPushButton*>(QStringLiteral("button_switch")).value(2)->click();
        box->reject();
    });
    view.SlotClickedSetting();
    QVERIFY(seen);
    QCOMPARE(SettingManager::getInstance()->GetGeneralValue(QStringLiteral("window_float")).toBool(), true);
    QCOMPARE(view.GetVideoWidget()->DisplayMode, 1);
    SetGeneral(QStringLiteral("window_float"), false);
}

void TestMainViewSettings::shortcutsPageOnRequest()
{
    MainView view;
    view.OperateCommandLine({QStringLiteral("ZvPlayer")});
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    int index = -1;
    QTimer::singleShot(0, this, [&] {
        const auto closeOnFailure = qScopeGuard([] { if (OpenBox()) OpenBox()->reject(); });
        QTRY_VERIFY(OpenBox());
        QTRY_COMPARE(OpenBox()->CurrentIndex(), 3);
        index = OpenBox()->CurrentIndex();
        OpenBox()->reject();
    });
    view.ShowSettingBox(3);
    QCOMPARE(index, 3);
}

int main(int argc, char** argv)
{
    ZvTest::PrepareEnvironment();
    ZvApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ZvPlayer"));
    WindowTest::StartApplication(app);
    TestMainViewSettings tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_mainview_settings_xvfb.moc"
