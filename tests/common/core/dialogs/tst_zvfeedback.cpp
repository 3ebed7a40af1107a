// The feedback form: validation, the signed request checked by a local server, the reply
// codes, the tips online and offline, the success box and the product links.
#include "CoreTestApp.h"
#include "CoreTestServer.h"

#include "ZvFeedback.h"
#include "ZvFeedbackHelper.h"

#include "ZvButtons.h"
#include "ZvFilePath.h"
#include "ZvHttpRequest.h"
#include "ZvLineEdits.h"
#include "ZvMessageBox.h"
#include "ZvNetwork.h"
#include "ZvTipWidget.h"

#include <QFile>
#include <QJsonDocument>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalSpy>

namespace {

// Shared by the server's start and the application's sign_key property; a signature is accepted
// only while the two agree.
const QString kSignKey = QStringLiteral("s3cret-key");

// Gives an empty string when the dialog has no tip, so a missing tip fails the comparison instead
// of dereferencing null.
QString TipText(ZvFeedback& dialog)
{
    return dialog.tipWidget() ? dialog.tipWidget()->textLabel()->text() : QString();
}

// Changes only the probe host and writes the other settings back as they were. The local test
// server stays reachable in both states, since nothing but the probe is affected.
void SetOnline(bool online)
{
    ZvUtils::ZvNetwork::Settings s = ZvUtils::ZvNetwork::GetSettings();
    // Offline: a probe host that never resolves (without a host the interfaces would decide).
    s.connectivityProbeHost = online ? QStringLiteral("localhost") : QStringLiteral("zv-no-such-host.invalid");
    ZvUtils::ZvNetwork::SetSettings(s);
}

} // namespace

// One server process serves the whole run, while each test builds its own dialog after setting the
// properties it needs. Settings and files outlive a test, so init() puts them back. The request
// log is not reset, which is why tests compare counts or look at the last entry.
class TestZvFeedback : public QObject
{
    Q_OBJECT

    CoreTestServer m_server;

    // Counts the feedback posts since the server started, so only the difference between two calls
    // says something about one test.
    int Posts() const { return m_server.hits().filter(QStringLiteral("POST /feedbacks")).size(); }

    // Fills the form, submits it and waits for the helper's result.
    int Submit(ZvFeedback& dialog, const QString& text = QStringLiteral("It crashes"),
               const QString& contact = QStringLiteral("me@example.test"))
    {
        // The spy must exist before the click, because the result can arrive during the click
        // itself. In that case done is already filled and waiting for another signal would only
        // time out.
        QSignalSpy done(dialog.helper(), &ZvFeedbackHelper::SignalPostDataFinished);
        dialog.ui().descriptionEdit->setPlainText(text);
        dialog.ui().contactEdit->setText(contact);
        dialog.ui().submitButton->click();
        // After 15 seconds without a result, -1000 is returned, a value no test expects, so the
        // caller's comparison fails.
        if (done.isEmpty() && !done.wait(15000))
            return -1000;
        QCoreApplication::processEvents(); // the queued delivery to the dialog
        return done.at(0).at(0).toInt();
    }

private slots:
    // A failure here makes Qt Test skip the test functions, so none of them runs without a server.
    void initTestCase() { QVERIFY(m_server.start(kSignKey)); }

    // Runs before each test function and each data row, so a test may change the domain, servers,
    // key or language without restoring them, even when it fails halfway.
    void init()
    {
        CoreTest::SetApp("domain", QStringLiteral("coretest"));
        CoreTest::SetApp("formal_server", m_server.base());
        CoreTest::SetApp("test_server", QString());
        CoreTest::SetApp("key", QStringLiteral("AB12C"));
        CoreTest::SetApp("sign_key", kSignKey);
        CoreTest::SetApp("app_version", QStringLiteral("1.2.3"));
        ZvApplication::s_instance->SetCurrentLanguage(QStringLiteral("English"));
        // Without this, a reply stored by replies() or offlineTip() would also answer the tests
        // that follow, and an old request body could be read as a new one.
        m_server.remove(QStringLiteral("feedback.reply"));
        m_server.remove(QStringLiteral("feedback.json"));
        QFile::remove(ZvUtils::ZvFilePath::GetAppDirPath() + QStringLiteral("/tamor.json"));
        SetOnline(true);
    }

    void validation_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("contact");
        QTest::addColumn<bool>("textError");
        QTest::addColumn<bool>("contactError");
        // With both fields empty only the text is flagged: a single error is reported at a time,
        // and the description comes first.
        QTest::newRow("both empty") << "" << "" << true << false;
        QTest::newRow("text blank") << "  \n\t " << "me@example.test" << true << false;
        QTest::newRow("contact empty") << "It crashes" << "" << false << true;
        QTest::newRow("contact blank") << "It crashes" << "    " << false << true;
    }

    // Each row must show the tip, mark and focus the faulty field, leave the button usable and
    // send nothing.
    void validation()
    {
        QFETCH(QString, text);
        QFETCH(QString, contact);
        QFETCH(bool, textError);
        QFETCH(bool, contactError);
        ZvFeedback dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const int before = Posts();
        dialog.ui().descriptionEdit->setPlainText(text);
        dialog.ui().contactEdit->setText(contact);
        dialog.ui().submitButton->click();
        QCOMPARE(TipText(dialog), QStringLiteral("The field cannot be empty"));
        // The bubble sits at the empty field, not at the top of the form.
        QWidget* field = textError ? static_cast<QWidget*>(dialog.ui().descriptionEdit)
                                   : static_cast<QWidget*>(dialog.ui().contactEdit);
        // The field's position is relative to its own parent, so it is mapped to dialog
        // coordinates before being compared with the tip.
        const QRect fieldAt(field->mapTo(&dialog, QPoint(0, 0)), field->size());
        const QRect tipAt = dialog.tipWidget()->geometry();
        // The tip may sit below or above the field, without overlap and at most 8 pixels off.
        // QRect::bottom() is the last row inside the rectangle, so for a field ending at row 99 a
        // tip below may start at rows 100 to 107.
        QVERIFY((tipAt.top() > fieldAt.bottom() && tipAt.top() - fieldAt.bottom() <= 8)
                || (fieldAt.top() > tipAt.bottom() && fieldAt.top() - tipAt.bottom() <= 8));
        // The tip must also overlap the field horizontally and, by the next check, lie fully
        // inside the dialog.
        QVERIFY(tipAt.left() < fieldAt.right() && tipAt.right() > fieldAt.left());
        QVERIFY(dialog.rect().contains(tipAt));
        QCOMPARE(dialog.ui().descriptionEdit->property("error").toBool(), textError);
        QCOMPARE(dialog.ui().contactEdit->property("error").toBool(), contactError);
        // Focus can arrive with a later window system event, so it is polled instead of being
        // checked once.
        QTRY_COMPARE(QApplication::focusWidget(),
                     textError ? static_cast<QWidget*>(dialog.ui().descriptionEdit)
                               : static_cast<QWidget*>(dialog.ui().contactEdit));
        QVERIFY(dialog.ui().submitButton->isEnabled());
        QCoreApplication::processEvents();
        QCOMPARE(Posts(), before);
    }

    // The body as the server received it: every field, and a signature the server checked.
    void requestFieldsAndSignature()
    {
        ZvFeedback dialog;
        // Taken before sending, so that the request's time must fall between this second and the
        // one read after the reply.
        const qint64 start = QDateTime::currentSecsSinceEpoch();
        // The padding around both values is deliberate: the body must carry them trimmed, "  It
        // crashes  " arriving as "It crashes".
        QCOMPARE(Submit(dialog, QStringLiteral("  It crashes  "), QStringLiteral(" me@example.test ")), 0);
        QCOMPARE(m_server.hits().last(), QStringLiteral("POST /feedbacks"));
        const QByteArray raw = m_server.read(QStringLiteral("feedback.json"));
        const QJsonObject body = QJsonDocument::fromJson(raw).object();
        // QJsonObject returns its keys sorted, hence the alphabetical list. Comparing the whole
        // list also catches an extra field, not just a missing one.
        QCOMPARE(body.keys(), (QStringList{"category", "channel", "contact", "did", "dnd", "ext", "key", "message",
                                           "pid", "sign", "time", "version"}));
        QCOMPARE(body.value(QStringLiteral("pid")).toString(), QStringLiteral("plrlnx"));
        QCOMPARE(body.value(QStringLiteral("did")).toString(), qApp->property("pc_id").toString());
        QCOMPARE(body.value(QStringLiteral("dnd")).toString(), qApp->property("pc_name").toString());
        QCOMPARE(body.value(QStringLiteral("channel")).toString(), qApp->property("channel").toString());
        QCOMPARE(body.value(QStringLiteral("version")).toString(), QStringLiteral("1.2.3"));
        QCOMPARE(body.value(QStringLiteral("key")).toString(), QStringLiteral("AB12C"));
        QCOMPARE(body.value(QStringLiteral("message")).toString(), QStringLiteral("It crashes"));
        QCOMPARE(body.value(QStringLiteral("contact")).toString(), QStringLiteral("me@example.test"));
        QCOMPARE(body.value(QStringLiteral("category")).toDouble(), 0.0);
        const double time = body.value(QStringLiteral("time")).toDouble();
        // JSON numbers are read as doubles, so this round trip proves that the time has no
        // fraction.
        QCOMPARE(time, double(qint64(time)));
        QVERIFY(time >= start && time <= QDateTime::currentSecsSinceEpoch());
        // The parsed value cannot show how the number was written. The raw bytes must hold plain
        // digits, not an exponent form such as 1.7e+09.
        QVERIFY(raw.contains("\"time\":" + QByteArray::number(qint64(time)) + ","));
        QVERIFY(body.value(QStringLiteral("ext")).isString());
        // The ext field is a string that itself contains JSON text, not a nested object, so its
        // exact characters are compared, key order included.
        QCOMPARE(body.value(QStringLiteral("ext")).toString(),
                 QStringLiteral("{\"lang\":\"English\",\"os\":\"%1\"}").arg(qApp->property("sys_version").toString()));
        QVERIFY(!raw.contains('\n')); // sent compact
        QVERIFY(dialog.ui().submitButton->isEnabled());
    }

    // A wrong signing key is refused by the server and shown as a server error.
    void wrongSignature()
    {
        // The server keeps the key it was started with, so changing the property makes only the
        // form's side differ.
        CoreTest::SetApp("sign_key", QStringLiteral("other"));
        ZvFeedback dialog;
        QCOMPARE(Submit(dialog), 403);
        QCOMPARE(TipText(dialog), QStringLiteral("Server error, retry later (Error Code 403)"));
        QVERIFY(dialog.ui().submitButton->isEnabled());
        QCOMPARE(dialog.ui().descriptionEdit->toPlainText(), QStringLiteral("It crashes")); // kept for a retry
    }

    // Only a numeric code is passed on. A non-empty object without one counts as success, so the
    // text "7" gives 0, while an empty object, an array or unparsable data gives -1. An HTTP error
    // outranks the body: status 500 with code 0 still yields 500.
    void replies_data()
    {
        QTest::addColumn<QByteArray>("reply"); // "<status>\n<body>"
        QTest::addColumn<int>("code");
        QTest::newRow("code 0") << QByteArray("200\n{\"code\": 0}") << 0;
        QTest::newRow("object without code") << QByteArray("200\n{\"ok\": true}") << 0;
        QTest::newRow("code as text") << QByteArray("200\n{\"code\": \"7\"}") << 0;
        QTest::newRow("code 5") << QByteArray("200\n{\"code\": 5}") << 5;
        QTest::newRow("empty object") << QByteArray("200\n{}") << -1;
        QTest::newRow("array") << QByteArray("200\n[1]") << -1;
        QTest::newRow("not json") << QByteArray("200\nnope") << -1;
        QTest::newRow("empty body") << QByteArray("200\n") << -1;
        QTest::newRow("500") << QByteArray("500\n{\"code\": 0}") << 500;
    }

    void replies()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, code);
        // Cuts off the status line: in "200\n{\"code\": 5}" the break is at index 3, so the body
        // starts at index 4. For "200\n" this leaves an empty body.
        const QByteArray body = reply.mid(reply.indexOf('\n') + 1);
        // The parser sees only the body, so it is tested directly just for status 200; for the 500
        // row it would return 0 instead of the expected 500.
        if (reply.startsWith("200"))
            QCOMPARE(ParsePostData(body), code);
        m_server.put(QStringLiteral("feedback.reply"), reply);
        ZvFeedback dialog;
        QCOMPARE(Submit(dialog), code);
        if (code != 0)
            QCOMPARE(TipText(dialog), QStringLiteral("Server error, retry later (Error Code %1)").arg(code));
    }

    // The server really answers with 500, yet the tip speaks of the network. The failed probe
    // picks the message, while the result code stays that of the reply.
    void offlineTip()
    {
        SetOnline(false);
        m_server.put(QStringLiteral("feedback.reply"), "500\n{}");
        ZvFeedback dialog;
        QCOMPARE(Submit(dialog), 500);
        QCOMPARE(TipText(dialog), QStringLiteral("Network error, check your network connection"));
    }

    // Without a configured server nothing is sent and the form reports a failure.
    void noServer()
    {
        CoreTest::SetApp("formal_server", QString());
        // All requests are counted here, not only feedback posts, so that no other call to the
        // server goes unnoticed.
        const int before = m_server.hits().size();
        ZvFeedback dialog;
        QCOMPARE(Submit(dialog), -1);
        QCOMPARE(TipText(dialog), QStringLiteral("Server error, retry later (Error Code -1)"));
        QCOMPARE(m_server.hits().size(), before);
    }

    // With "dev" set in tamor.json the form must use test_server. The formal address points to a
    // port where no server is expected, so a result of 0 shows which of the two was used.
    void devServer()
    {
        ZvUtils::ZvFilePath::WriteFileData(ZvUtils::ZvFilePath::GetAppDirPath() + QStringLiteral("/tamor.json"),
                                           QStringLiteral("{\"dev\": 1}"));
        CoreTest::SetApp("test_server", m_server.base());
        CoreTest::SetApp("formal_server", QStringLiteral("http://127.0.0.1:1"));
        ZvFeedback dialog;
        QCOMPARE(Submit(dialog), 0);
        // A failed comparison above returns before this line; init() then removes the file for the
        // next test.
        QFile::remove(ZvUtils::ZvFilePath::GetAppDirPath() + QStringLiteral("/tamor.json"));
    }

    // The dialog is shown first, since the final visibility check would pass trivially on a dialog
    // that never appeared. The success box does not block: Submit() returns while it is still
    // open, and its OK button then accepts the form.
    void successBoxClosesForm()
    {
        ZvFeedback dialog;
        dialog.show();
        QCOMPARE(Submit(dialog), 0);
        ZvWidgets::ZvMessageBox* box = dialog.findChild<ZvWidgets::ZvMessageBox*>();
        QVERIFY(box);
        QVERIFY(box->isVisible());
        QCOMPARE(box->windowModality(), Qt::WindowModal);
        QCOMPARE(box->findChild<QLabel*>(QStringLiteral("box_text"))->text(),
                 QStringLiteral("Your feedback has been submitted successfully!"));
        box->findChild<QPushButton*>(QStringLiteral("button_ok"))->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
        // The box may be deleted only once the event loop runs, so its disappearance is polled.
        QTRY_VERIFY(!dialog.findChild<ZvWidgets::ZvMessageBox*>());
    }

    // A new dialog is built after each change of domain or language, so every case checks a form
    // created under those settings.
    void links()
    {
        UrlCatcher catcher;
        ZvFeedback dialog;
        QCOMPARE(dialog.ui().qqLabel->text(),
                 QStringLiteral("Official QQ Group: <a style='color: #0A7CFE;' href='https://chat.example.test/join'>12345</a>"));
        // These dialogs are never shown, so isVisible() would be false for every label. isHidden()
        // tells whether the label itself was hidden explicitly.
        QVERIFY(!dialog.ui().supportLabel->isHidden());
        QVERIFY(!dialog.ui().helpIcon->isHidden());
        QVERIFY(dialog.ui().supportLabel->text().contains(QStringLiteral(">Support Center</a>")));
        // The signal is raised by name in place of a mouse click on the link. An empty link must
        // open nothing, and the real one below exactly one address.
        QMetaObject::invokeMethod(dialog.ui().qqLabel, "linkActivated", Q_ARG(QString, QString()));
        QCOMPARE(catcher.urls.size(), 0);
        QMetaObject::invokeMethod(dialog.ui().supportLabel, "linkActivated",
                                  Q_ARG(QString, QStringLiteral("https://www.example.test/support")));
        QCOMPARE(catcher.urls.size(), 1);

        CoreTest::SetApp("domain", QStringLiteral("coretestglobal"));
        ZvFeedback global;
        QVERIFY(global.ui().supportLabel->isHidden());
        QVERIFY(global.ui().helpIcon->isHidden());
        QVERIFY(global.ui().qqLabel->text().contains(QStringLiteral(">777</a>")));

        // The product information without a group: no bare "Official QQ Group:" line.
        CoreTest::SetApp("domain", QStringLiteral("coretest"));
        ZvApplication::s_instance->SetCurrentLanguage(QStringLiteral("Polish"));
        ZvFeedback noGroup;
        QVERIFY(noGroup.ui().qqLabel->isHidden());

        CoreTest::SetApp("domain", QStringLiteral("nothing_here"));
        ZvFeedback none;
        QVERIFY(none.ui().qqLabel->text().isEmpty());
        QVERIFY(none.ui().supportLabel->text().isEmpty());
        // No line without its value: neither a bare "Official QQ Group:" nor a lone help icon.
        QVERIFY(none.ui().qqLabel->isHidden());
        QVERIFY(none.ui().helpIcon->isHidden());
        QVERIFY(none.ui().supportLabel->isHidden());
    }

    // The language is set before the dialog is built. The object names are checked as well because
    // they differ from the ui member names, and lookups such as findChild() depend on them.
    void texts()
    {
        ZvApplication::s_instance->SetCurrentLanguage(QStringLiteral("German"));
        ZvFeedback dialog;
        QCOMPARE(dialog.ui().contactEdit->placeholderText(), QStringLiteral("Handynummer/E-Mail/QQ"));
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("dialog_title"))->text(), QStringLiteral("Feedback"));
        QCOMPARE(dialog.ui().contactEdit->objectName(), QStringLiteral("line_edit"));
        QCOMPARE(dialog.ui().submitButton->objectName(), QStringLiteral("button_ok"));
    }
};

ZV_CORE_TEST_MAIN(TestZvFeedback)
#include "tst_zvfeedback.moc"
