// The update dialog: its four pages, offers shown without a request, the forced offer that
// quits (in a child program), the release notes, and what the Update button may open.
#include "CoreTestApp.h"
#include "CoreTestServer.h"
#include "../../utils_net/NetTestServer.h"

#include "ZvMainView.h"
#include "ZvUpgrade.h"
#include "ZvUpgradeManager.h"
#include "ZvUpgradeRequest.h"

#include "CReportManager.h"
#include "CZvReport.h"
#include "ZvFilePath.h"
#include "ZvHttpRequest.h"
#include "ZvJsonReader.h"
#include "ZvTipWidget.h"
#include "ZvWaitingSpinnerWidget.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTextEdit>
#include <QTimer>

namespace {

// The application holds key and IV as Base64 text, here for 32 and 16 bytes. WriteCache() and
// SetUpApp() have to use the same pair, or the service could not decrypt the cache that a test has
// prepared.
const QString kKey = QString::fromLatin1(QByteArray(32, 'k').toBase64());
const QString kIv = QString::fromLatin1(QByteArray(16, 'i').toBase64());

// Builds a configuration in its cached form, where ttl is an absolute time in seconds, here ten
// minutes ahead. Version 9.0.0 is above the 1.2.3 from SetUpApp(), so the type decides what
// happens to the offer. The default description has a line break for the release notes to convert.
QJsonObject Offer(int type, const QString& url = QStringLiteral("https://example.test/get"),
                  const QString& description = QStringLiteral("Faster\nSafer"))
{
    return QJsonObject{{QStringLiteral("ttl"), double(QDateTime::currentSecsSinceEpoch() + 600)},
                       {QStringLiteral("upgrade"),
                        QJsonObject{{QStringLiteral("version"), QStringLiteral("9.0.0")},
                                    {QStringLiteral("type"), type},
                                    {QStringLiteral("url"), url},
                                    {QStringLiteral("md5"), QStringLiteral("abc")},
                                    {QStringLiteral("description"), description}}}};
}

void WriteCache(const QJsonObject& o)
{
    // The folder is created first, since the cache file lives in a subfolder that may not exist
    // yet. Because the ttl from Offer() has not run out, the next check is answered from this file
    // and not by the server.
    ZvUtils::ZvFilePath::MakeDirPath(ZvUtils::ZvFilePath::GetCacheDirPath() + QStringLiteral("/update"));
    ZvUtils::ZvJsonReader::CryptSaveJsonFile(ZvUpgradeRequest::CacheFilePath(), o, kKey, kIv);
}

// Shared by the tests and the child program, so that both judge the same offer against the same
// version and channel.
void SetUpApp()
{
    CoreTest::SetApp("conf_key", kKey);
    CoreTest::SetApp("conf_iv", kIv);
    CoreTest::SetApp("app_version", QStringLiteral("1.2.3"));
    CoreTest::SetApp("channel", QStringLiteral("Official"));
}

// Child program: opens a forced offer through the manager and ends it as `action` says.
// Exit code 0 means the application's event loop was quit.
int RunChild(const QString& action)
{
    SetUpApp();
    // The dialog has to open from within the running event loop, and this call blocks in the
    // dialog's own loop. The second timer is therefore set up beforehand and fires inside that
    // nested loop, when the dialog should be the active modal widget.
    QTimer::singleShot(0, [] { ZvUpgradeManager::getInstance()->OnClickedUpgrade(nullptr, Offer(4)); });
    QTimer::singleShot(100, [action] {
        auto* dialog = qobject_cast<ZvUpgrade*>(QApplication::activeModalWidget());
        if (!dialog)
            QCoreApplication::exit(4);
        else if (action == QLatin1String("cancel"))
            dialog->ui().cancelButton->click();
        else if (action == QLatin1String("escape"))
            QTest::keyClick(dialog, Qt::Key_Escape);
        else if (action == QLatin1String("close"))
            dialog->close();
        else
            dialog->reject();
    });
    // Keeps a child that never quits from hanging. Code 3 means that time ran out and code 4 that
    // no dialog was up after 100 ms, so neither can be confused with the 0 of an ordinary quit.
    // Ten seconds is well below the 30 that the parent waits.
    QTimer::singleShot(10000, [] { QCoreApplication::exit(3); });
    return QCoreApplication::exec();
}

} // namespace

// Most tests build the dialog directly and look at its widgets through ui(). Those that need a
// modal run go through the main view or the child program.
class TestZvUpgrade : public QObject
{
    Q_OBJECT

    CoreTestServer m_server;

    int Hits() const { return m_server.hits().size(); }

private slots:
    void initTestCase() { QVERIFY(m_server.start()); }

    void init()
    {
        // Runs before every row. The cache and the daily date file are removed because a cache
        // left over from an earlier row would answer the next check in place of the server.
        SetUpApp();
        CoreTest::SetApp("update_server", m_server.base());
        QFile::remove(ZvUpgradeRequest::CacheFilePath());
        QFile::remove(ZvUpgradeRequest::DauFilePath());
    }

    void buildsInCheckingState()
    {
        // Construction alone puts the dialog into its checking state; StartCheckUpdate() has not
        // been called yet. Update stays disabled and the second button hidden until a result
        // arrives.
        ZvUpgrade dialog;
        const UiZvUpgrade& ui = dialog.ui();
        QCOMPARE(ui.pageStack->currentIndex(), int(ZvUpgrade::kState_Checking));
        QVERIFY(ui.spinner->isSpinning());
        QVERIFY(!ui.okButton->isEnabled());
        QVERIFY(ui.cancelButton->isHidden());
        QCOMPARE(ui.pageStack->count(), 4);
        QCOMPARE(dialog.findChildren<QWidget*>(QStringLiteral("panel_widget")).size(), 4);
        QVERIFY(dialog.findChild<QLabel*>(QStringLiteral("icon_ok")));
        QVERIFY(dialog.findChild<QLabel*>(QStringLiteral("icon_failed")));
        QVERIFY(dialog.findChild<QTextEdit*>(QStringLiteral("edit_update")));
        QCOMPARE(ui.okButton->text(), QStringLiteral("Update"));
        QCOMPARE(ui.cancelButton->text(), QStringLiteral("Later"));
    }

    // An automatic prompt shows its offer at once, without the checking page or a request.
    void dueOfferShownWithoutRequest_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("cancelText");
        QTest::newRow("pop-up") << 2 << "Later";
        QTest::newRow("forced") << 4 << "Cancel & Exit";
    }

    void dueOfferShownWithoutRequest()
    {
        QFETCH(int, type);
        QFETCH(QString, cancelText);
        const int before = Hits();
        ZvUpgrade dialog;
        // A configuration passed in here is shown directly. The page is checked without running
        // the event loop, so the switch to the offer must be complete when the call returns.
        dialog.StartCheckUpdate(Offer(type));
        QCOMPARE(dialog.ui().pageStack->currentIndex(), int(ZvUpgrade::kState_Offer));
        QVERIFY(!dialog.ui().spinner->isSpinning());
        QVERIFY(dialog.ui().okButton->isEnabled());
        QVERIFY(!dialog.ui().cancelButton->isHidden());
        QCOMPARE(dialog.ui().cancelButton->text(), cancelText);
        QCOMPARE(dialog.UpdateType(), type);
        QCOMPARE(Hits(), before);
        // A later ordinary result turns the dialog back into an ordinary one.
        QMetaObject::invokeMethod(&dialog, "SlotCheckUpgradeResult", Q_ARG(int, 0), Q_ARG(QJsonObject, Offer(1)));
        QCOMPARE(dialog.ui().cancelButton->text(), QStringLiteral("Later"));
        QCOMPARE(dialog.UpdateType(), 1);
    }

    // A manual check: the checking page, then the page of the result.
    void manualCheck_data()
    {
        QTest::addColumn<QString>("source"); // "cache", "closed", "404"
        QTest::addColumn<QJsonObject>("config");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("tip");
        // A manual check also shows a silent offer of type 3, since the user asked for it. Type 0,
        // or version 1.0 against the installed 1.2.3, ends on the latest page instead.
        QTest::newRow("cache, offer") << "cache" << Offer(1) << int(ZvUpgrade::kState_Offer) << "Error Code 0";
        QTest::newRow("cache, silent offer") << "cache" << Offer(3) << int(ZvUpgrade::kState_Offer) << "Error Code 0";
        QTest::newRow("cache, type 0") << "cache" << Offer(0) << int(ZvUpgrade::kState_Latest) << "Error Code 0";
        QJsonObject older = Offer(1);
        // toObject() returns a copy, so the changed inner object has to be inserted back into the
        // outer one.
        QJsonObject u = older.value(QStringLiteral("upgrade")).toObject();
        u.insert(QStringLiteral("version"), QStringLiteral("1.0"));
        older.insert(QStringLiteral("upgrade"), u);
        QTest::newRow("cache, older") << "cache" << older << int(ZvUpgrade::kState_Latest) << "Error Code 0";
        QTest::newRow("no server") << "closed" << QJsonObject() << int(ZvUpgrade::kState_Failed) << "Error Code -1";
        QTest::newRow("404") << "404" << QJsonObject() << int(ZvUpgrade::kState_Failed) << "Error Code 404";
        QTest::newRow("no endpoint") << "none" << QJsonObject() << int(ZvUpgrade::kState_Failed) << "Error Code -1";
    }

    void manualCheck()
    {
        QFETCH(QString, source);
        QFETCH(QJsonObject, config);
        QFETCH(int, state);
        QFETCH(QString, tip);
        // The source "404" matches none of these branches on purpose. The local server from init()
        // stays in use, no configuration file has been put on it, and its own 404 answer becomes
        // the error code.
        if (source == QLatin1String("cache"))
            WriteCache(config);
        else if (source == QLatin1String("closed"))
            CoreTest::SetApp("update_server", QStringLiteral("http://127.0.0.1:1"));
        else if (source == QLatin1String("none"))
            CoreTest::SetApp("update_server", QString());
        ZvUpgrade dialog;
        QSignalSpy results(ZvUpgradeRequest::getInstance(), &ZvUpgradeRequest::SignalCheckUpgradeResult);
        // An empty object asks for a real check. The checking page is still up when this call
        // returns, and wait() needs a signal raised after that, so even an answer from the cache
        // has to come through the event loop.
        dialog.StartCheckUpdate(QJsonObject());
        QCOMPARE(dialog.ui().pageStack->currentIndex(), int(ZvUpgrade::kState_Checking));
        QVERIFY(results.wait(15000));
        QCOMPARE(dialog.ui().pageStack->currentIndex(), state);
        QCOMPARE(dialog.ui().failedTipLabel->text(), tip);
        // Of the three result pages, only the latest one hides the second button, and only the
        // offer enables Update. A failed check therefore keeps a button to leave by but has
        // nothing to open.
        QCOMPARE(dialog.ui().cancelButton->isHidden(), state == ZvUpgrade::kState_Latest);
        QCOMPARE(dialog.ui().okButton->isEnabled(), state == ZvUpgrade::kState_Offer);
        if (state == ZvUpgrade::kState_Failed)
            QCOMPARE(dialog.ui().failedLabel->text(), QStringLiteral("Network error, check your network connection"));
    }

    void releaseNotes()
    {
        // Version and description are plain text and must be escaped before line breaks become
        // tags, or the inserted tags would be escaped too. Thus "a<b & c" followed by a line break
        // and "next" turns into "a&lt;b &amp; c<br/>next".
        const QString html = ZvUpgrade::formatContent(QStringLiteral("2.0<b>"), QStringLiteral("a<b & c\nnext"));
        QVERIFY(html.startsWith(QStringLiteral("<p style='line-height:100%;font-size:14px; font-weight: bold;'>Version:2.0&lt;b&gt;</p>")));
        QVERIFY(html.contains(QStringLiteral("What's new:</p>")));
        QVERIFY(html.endsWith(QStringLiteral("<p style='line-height:120%;'>a&lt;b &amp; c<br/>next</p>")));

        ZvUpgrade dialog;
        dialog.StartCheckUpdate(Offer(2, QStringLiteral("https://x.test"), QStringLiteral("one <script>\ntwo")));
        const QString text = dialog.ui().updateEdit->toPlainText();
        QVERIFY(text.contains(QStringLiteral("Version:9.0.0")));
        // The script tag must show up as ordinary text. The line break may be read back as a line
        // feed or as a paragraph separator, and both are accepted.
        QVERIFY(text.contains(QStringLiteral("one <script>\ntwo")) || text.contains(QStringLiteral("one <script>\u2029two")));
    }

    void updateButtonOpensWebAddressesOnly_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << "https://example.test/get?x=1" << true;
        // The scheme is compared without regard to case, so HTTP in capitals still opens. The rows
        // below have another scheme or none at all, and none of them may reach the desktop's
        // opener.
        QTest::newRow("http") << "HTTP://example.test/get" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("ftp") << "ftp://example.test/x" << false;
        QTest::newRow("smb") << "smb://host/share" << false;
        QTest::newRow("relative") << "/usr/bin/xterm" << false;
        QTest::newRow("empty") << "" << false;
    }

    void updateButtonOpensWebAddressesOnly()
    {
        QFETCH(QString, url);
        QFETCH(bool, opened);
        UrlCatcher catcher;
        ZvUpgrade dialog;
        // A forced offer is used because it is the strictest case: pressing Update must neither
        // close the dialog nor leave the offer page, whether or not the address was opened.
        dialog.StartCheckUpdate(Offer(4, url));
        dialog.ui().okButton->click();
        QCOMPARE(catcher.urls.size(), opened ? 1 : 0);
        if (opened)
            QCOMPARE(catcher.urls.at(0).host(), QStringLiteral("example.test"));
        // The dialog stays on its offer.
        QCOMPARE(dialog.ui().pageStack->currentIndex(), int(ZvUpgrade::kState_Offer));
    }

    void progressAndTip()
    {
        ZvUpgrade dialog;
        // 50 of 200 gives 25 percent. The second call has a total of 0, for which no percentage
        // can be computed, and must show 0 instead of dividing. The result of the first call is
        // checked because invokeMethod() returns false when the slot's name or arguments no longer
        // match.
        QVERIFY(QMetaObject::invokeMethod(&dialog, "SlotUpgradeProgress", Q_ARG(qint64, 50), Q_ARG(qint64, 200),
                                          Q_ARG(QString, QStringLiteral("1 MB/s"))));
        QCOMPARE(dialog.ui().progressBar->value(), 25);
        QCOMPARE(dialog.ui().progressLabel->text(), QStringLiteral("25%"));
        QMetaObject::invokeMethod(&dialog, "SlotUpgradeProgress", Q_ARG(qint64, 50), Q_ARG(qint64, 0),
                                  Q_ARG(QString, QString()));
        QCOMPARE(dialog.ui().progressBar->value(), 0);
        dialog.ShowTipWidget(QStringLiteral("hello"), true);
        auto* tip = dialog.findChild<ZvWidgets::ZvErrorWidget*>();
        QVERIFY(tip);
        QCOMPARE(tip->textLabel()->minimumWidth(), 304);
        // The tip is centred across the dialog at a fixed distance from its top. An empty text
        // hides this same widget, so the pointer found above stays usable.
        QCOMPARE(tip->x(), (dialog.width() - tip->width()) / 2);
        QCOMPARE(tip->y(), 24);
        dialog.ShowTipWidget(QString(), true);
        QVERIFY(tip->isHidden());
    }

    // A prompt that arrives while a dialog is open opens no second one; the daily date is
    // still written.
    void resultWhileDialogOpen()
    {
        ZvMainView view;
        int dialogs = 0;
        bool secondOpened = false;
        // Set up before SlotAutoCheckUpdate(), which blocks while the dialog is open. The locals
        // captured by reference are still alive then, since the timer fires inside that call.
        QTimer::singleShot(50, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                dialogs += qobject_cast<ZvUpgrade*>(w) ? 1 : 0;
            QVERIFY(ZvUpgradeManager::IsDialogOpen());
            QMetaObject::invokeMethod(ZvUpgradeManager::getInstance(), "SlotCheckUpgradeResult", Q_ARG(int, 0),
                                      Q_ARG(QJsonObject, Offer(2)));
            QCoreApplication::processEvents();
            int now = 0;
            // Counts visible update dialogs after the second prompt has been delivered. Exactly
            // one is right: 0 would mean that the open dialog vanished, 2 that another one
            // appeared.
            for (QWidget* w : QApplication::topLevelWidgets())
                now += (qobject_cast<ZvUpgrade*>(w) && w->isVisible()) ? 1 : 0;
            secondOpened = now != 1;
            if (auto* d = qobject_cast<ZvUpgrade*>(QApplication::activeModalWidget()))
                d->reject();
        });
        view.SlotAutoCheckUpdate(Offer(2));
        QCOMPARE(dialogs, 1);
        QVERIFY(!secondOpened);
        QVERIFY(!ZvUpgradeManager::IsDialogOpen());
        QCOMPARE(ZvUtils::ZvFilePath::ReadFileData(ZvUpgradeRequest::DauFilePath()),
                 QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
        // Closed again: the next prompt opens a dialog.
        bool reopened = false;
        QTimer::singleShot(50, [&] {
            if (auto* d = qobject_cast<ZvUpgrade*>(QApplication::activeModalWidget())) {
                reopened = true;
                d->reject();
            }
        });
        view.SlotAutoCheckUpdate(Offer(1));
        QVERIFY(reopened);
    }

    // The dialog reports that it was shown and that Update was pressed; the menu entry
    // reports itself first.
    void usageEvents()
    {
        NetTestServer logServer;
        QVERIFY(logServer.start(QStringLiteral(ZV_NET_SERVER_SCRIPT), {QStringLiteral("--secret"), QStringLiteral("s")}));
        ZvUtils::CReportManager::getInstance()->InitZvData(QString(), logServer.base(), QStringLiteral("id"),
                                                           QStringLiteral("s"), QStringLiteral("project"),
                                                           QStringLiteral("store"), QJsonObject());
        // Fetches the received log entries and returns their topics. They are sorted because
        // reports may arrive in any order, so the comparison depends on which events came in and
        // not on when.
        auto topics = [&logServer] {
            ZvUtils::ZvHttpRequest r;
            QByteArray body;
            r.StartGetRequestSync(logServer.url(QStringLiteral("/logs")), body);
            QStringList names;
            for (const QJsonValue& v : QJsonDocument::fromJson(body).array())
                names << v.toObject().value(QStringLiteral("group")).toObject().value(QStringLiteral("topic")).toString();
            names.sort();
            return names;
        };
        // With a valid cache the dialog reaches its offer page without asking an update server,
        // which lets Update be pressed. The UrlCatcher below keeps that press from opening a
        // browser.
        WriteCache(Offer(1));
        ZvMainView view;
        QTimer::singleShot(50, [] {
            if (auto* d = qobject_cast<ZvUpgrade*>(QApplication::activeModalWidget())) {
                QTRY_COMPARE(d->ui().pageStack->currentIndex(), int(ZvUpgrade::kState_Offer));
                UrlCatcher catcher;
                d->ui().okButton->click();
                d->reject();
            }
        });
        view.SlotClickedUpdate();
        QTRY_COMPARE_WITH_TIMEOUT(topics(), (QStringList{"menu_upgrade", "update_show", "update_start"}), 15000);
        // Pending reports are awaited and the reporting settings are emptied before logServer goes
        // out of scope, so that later tests do not send events to a server that has stopped.
        QVERIFY(ZvUtils::CZvReport::WaitForPendingReports(10000));
        ZvUtils::CReportManager::getInstance()->InitZvData(QString(), QString(), QString(), QString(), QString(),
                                                           QString(), QJsonObject());
    }

    // "Cancel & Exit", Escape, closing and reject on a forced offer end the event loop.
    void forcedOfferQuits_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("cancel button") << "cancel";
        QTest::newRow("escape") << "escape";
        QTest::newRow("close") << "close";
        QTest::newRow("reject") << "reject";
    }

    void forcedOfferQuits()
    {
        QFETCH(QString, action);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The same test program is started again, and this variable makes main() run RunChild()
        // instead of the tests. A separate process is needed because a forced offer quits the
        // application, which would end the test run itself.
        env.insert(QStringLiteral("ZV_UPGRADE_CHILD"), action);
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), QStringList());
        QVERIFY(child.waitForFinished(30000));
        // Checked before the exit code, which means something only if the child ended normally and
        // did not crash.
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
    }
};

// Written out instead of using the test macro, because the child branch has to come between
// setting up the application and running the tests. The environment is prepared before the
// application object exists, and the 96 dpi setting keeps font sizes independent of the screen.
int main(int argc, char** argv)
{
    ZvTest::PrepareEnvironment();
    ZvApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    app.InitProduct(QStringLiteral("domestic"));
    app.SetCurrentLanguage(QStringLiteral("English"));
    const QString child = qEnvironmentVariable("ZV_UPGRADE_CHILD");
    if (!child.isEmpty())
        return RunChild(child);
    TestZvUpgrade tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_zvupgrade.moc"
