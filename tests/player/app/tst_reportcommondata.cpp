// The fields added to every usage event, made from the product's properties after start-up.
#include "StartUp.h"
#include "TestSupport.h"
#include "ZvApplication.h"
#include "ZvFilePath.h"

#include <QJsonObject>

// Checks the JSON object that ReportCommonData builds from the application's properties and from a
// switch file beside the executable. The main function has to prepare the environment, create the
// application and run InitProduct first, because the fields are compared with properties set by
// then. The second test calls the function again after writing the switch file and expects a
// changed env.
class TestReportCommonData : public QObject
{
    Q_OBJECT
private slots:
    void fieldsFromProperties()
    {
        const QJsonObject data = ReportCommonData();
        QStringList keys = data.keys();
        keys.sort();
        // Compares the whole sorted key list, so an added field fails as well as a missing one.
        QCOMPARE(keys, QStringList({"arch", "channel", "did", "dnd", "env", "os", "version"}));
        const QList<QPair<QString, const char*>> fields = {{"did", "pc_id"},      {"dnd", "pc_name"},
                                                           {"version", "app_version"}, {"arch", "arch"},
                                                           {"channel", "channel"}, {"os", "sys_version"}};
        for (const auto& field : fields) {
            QVERIFY2(data.value(field.first).isString(), qPrintable(field.first));
            // The property names differ from the event's names for some fields: did, for one, is
            // read from pc_id.
            QCOMPARE(data.value(field.first).toString(), qApp->property(field.second).toString());
        }
        // What the start-up knows on every machine is filled in.
        for (const char* field : {"did", "version", "arch", "os"})
            QVERIFY2(!data.value(QLatin1String(field)).toString().isEmpty(), field);
        QCOMPARE(data.value("version").toString(), QStringLiteral(ZV_APP_VERSION));
        QCOMPARE(data.value("env").toString(), QStringLiteral("prod"));
    }

    void developerSwitchMakesDev()
    {
        // The developer switch file beside the executable (this test has a folder of its own).
        QFile tamor(ZvUtils::ZvFilePath::GetAppDirPath() + QStringLiteral("/tamor.json"));
        QVERIFY(tamor.open(QIODevice::WriteOnly));
        tamor.write("{\"dev\": 1}");
        tamor.close();
        const QString env = ReportCommonData().value("env").toString();
        // Removed before the comparison, since a failing QCOMPARE returns at once and would leave
        // the switch on for later runs.
        tamor.remove();
        QCOMPARE(env, QStringLiteral("dev"));
    }
};

int main(int argc, char** argv)
{
    ZvTest::PrepareEnvironment();
    ZvApplication app(argc, argv);
    app.InitProduct(QStringLiteral("domestic"));
    TestReportCommonData tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_reportcommondata.moc"
