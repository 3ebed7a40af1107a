// The main-view base, the About box, the confirmation box with its remembered choice, the two
// empty dialogs and the registry of main views.
#include "CoreTestApp.h"

#include "ZvAbout.h"
#include "ZvMainView.h"
#include "ZvMarkBox.h"
#include "ZvMessageCenter.h"
#include "ZvMultiViewManager.h"
#include "ZvReview.h"
#include "ZvUpgradeRequest.h"

#include "ZvDialogBar.h"
#include "ZvFilePath.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTimer>
#include <QUrlQuery>

#include <functional>

namespace {

// Counts the refresh calls a main view receives.
class CountingView : public ZvMainView
{
public:
    // Both counters start at zero after the base constructor has run, and a virtual call made
    // inside that constructor would not reach these overrides. They therefore count only refreshes
    // that arrive once the view is fully built.
    int texts = 0;
    int styles = 0;
    void UpdateText() override { ++texts; }
    void UpdateStyle() override { ++styles; }
};

// The smallest manager that multiViewManager() can build. Adding a view only appends it to the
// inherited m_views, and nothing is created or shown, so the test keeps ownership of every widget
// it passes in.
class TestViews : public ZvMultiViewManager
{
public:
    void AddMainView(QWidget* view) override { m_views.append(view); }
    QWidget* CreateMainView() override { return nullptr; }
    void ShowAllViews() override {}
};

// Runs `check` on the modal widget once it is up, then closes it.
void OnModal(std::function<void(QWidget*)> check)
{
    // Call this before exec() or before a slot that runs a dialog, because those calls block until
    // the dialog ends. The timer is on the heap since it has to outlive this function and fire
    // inside the dialog's own event loop.
    auto* timer = new QTimer;
    timer->setInterval(10);
    int tries = 0;
    // The lambda is mutable so that its own copy of tries survives from tick to tick. Only ticks
    // without a modal widget are counted: at 10 ms each, the 1001st empty one stops the polling
    // after about ten seconds, and check is then never called.
    QObject::connect(timer, &QTimer::timeout, timer, [timer, check, tries]() mutable {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal || ++tries > 1000) {
            // The timer stops before check runs, since check may run events itself and a further
            // tick would call it again. It is deleted later, not at once, because this code is
            // running inside the timer's own signal.
            timer->stop();
            timer->deleteLater();
        }
        if (modal)
            check(modal);
    });
    timer->start();
}

// Reads the title from the label named dialog_title inside the title bar. A missing label gives an
// empty string, so a comparison with a real title fails cleanly instead of crashing. The dialog
// itself must not be null.
QString Title(ZvWidgets::ZvDialog* dialog)
{
    auto* label = dialog->GetTitleBar()->findChild<QLabel*>(QStringLiteral("dialog_title"));
    return label ? label->text() : QString();
}

} // namespace

// The slots share one application object, and several of them change its domain, title or
// language. init() is what keeps them independent of their order.
class TestZvMainView : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Runs before every test function and every data row. Settings made through SetApp stay on
        // the shared application, so without this reset the Polish language of aboutLanguage() or
        // the altered title of aboutLinks() would leak into later tests.
        CoreTest::SetApp("domain", QStringLiteral("coretest"));
        CoreTest::SetApp("app_title", QStringLiteral("Test Player"));
        CoreTest::SetApp("app_version", QStringLiteral("1.2.3"));
        ZvApplication::s_instance->SetCurrentLanguage(QStringLiteral("English"));
    }

    // Building a main view schedules one check 3000 ms later; without an update endpoint it
    // ends in -1 and asks nothing of the network.
    void scheduledCheck()
    {
        CoreTest::SetApp("update_server", QString());
        // The spy exists before the view, so no result can slip past it. One pass over the event
        // queue must still leave the count at 0, which shows that the check is delayed. The wait
        // of 6000 ms is twice the scheduled 3000 ms, to leave room for a slow machine.
        QSignalSpy results(ZvUpgradeRequest::getInstance(), &ZvUpgradeRequest::SignalCheckUpgradeResult);
        ZvMainView view;
        QCoreApplication::processEvents();
        QCOMPARE(results.count(), 0);
        QVERIFY(results.wait(6000));
        QCOMPARE(results.count(), 1);
        QCOMPARE(results.at(0).at(0).toInt(), -1);
        QVERIFY(results.at(0).at(1).value<QJsonObject>().isEmpty());
    }

    void refreshOnLanguageAndStyle()
    {
        CountingView view;
        // Polishing is forced now, so that refreshes caused by the first polish happen before the
        // counters are cleared and are not mistaken for the effect of the language change.
        view.ensurePolished();
        view.texts = view.styles = 0;
        ZvApplication::s_instance->SetCurrentLanguage(QStringLiteral("German"));
        QTRY_VERIFY(view.texts >= 1);
        // One language change may refresh the texts more than once, hence the test for at least 1.
        // The count reached so far is kept as the baseline for the two later checks that no
        // further text refresh happens.
        const int texts = view.texts;
        ZvApplication::s_instance->SetCurrentLanguage(QStringLiteral("German"));
        QCoreApplication::processEvents();
        QCOMPARE(view.texts, texts); // unchanged language: no refresh
        view.styles = 0;
        view.setStyleSheet(QStringLiteral("QMainWindow { background: #101010; }"));
        QTRY_VERIFY(view.styles >= 1);
        QCOMPARE(view.texts, texts);
    }

    void aboutDomestic()
    {
        ZvAbout about;
        const UiZvAbout& ui = about.ui();
        QCOMPARE(Title(&about), QStringLiteral("About"));
        QCOMPARE(ui.productLabel->text(), QStringLiteral("Test Player"));
        QCOMPARE(ui.sloganLabel->text(), QStringLiteral("Plays everything"));
        QCOMPARE(ui.versionLabel->text(), QStringLiteral("Version: 1.2.3"));
        // The box is never shown here, so isVisible() would be false for each label. isHidden()
        // tells whether the label itself was hidden, which is what separates a present row from a
        // missing one.
        QVERIFY(!ui.eulaLabel->isHidden());
        QVERIFY(ui.eulaLabel->text().contains(QStringLiteral("href = 'https://www.example.test/eula'")));
        QVERIFY(ui.eulaLabel->text().contains(QStringLiteral(">EULA</a>")));
        QVERIFY(ui.privacyLabel->text().contains(QStringLiteral(">Privacy Policy</a>")));
        QVERIFY(!ui.websiteLabel->isHidden());
        QVERIFY(ui.websiteLabel->text().startsWith(QStringLiteral("Website: <a")));
        QVERIFY(ui.websiteLabel->text().contains(QStringLiteral(">www.example.test</a>")));
        QVERIFY(ui.supportLabel->text().startsWith(QStringLiteral("Support: <a")));
        QVERIFY(ui.supportLabel->text().contains(QStringLiteral("href = 'help@example.test'>help@example.test<")));
        // text() returns the label's source, so the entity and the tags are compared as written
        // and not as they would be drawn. The text format is checked as well, because the label
        // must treat this source as rich text without having to detect it.
        QCOMPARE(ui.copyrightLabel->text(), QStringLiteral("Copyright &#169; 2026 Test <b>Owner</b><a></a>"));
        QCOMPARE(ui.copyrightLabel->textFormat(), Qt::RichText);
        QVERIFY(about.findChild<QLabel*>(QStringLiteral("about_logo")));
        QCOMPARE(about.findChildren<QLabel*>(QStringLiteral("about_version")).size(), 3);
    }

    void aboutGlobalHidesMissingRows()
    {
        // Another domain selects other product information. Here it leaves out the EULA, privacy
        // and website rows but still has a support address, so each row is hidden on its own and
        // not the whole group.
        CoreTest::SetApp("domain", QStringLiteral("coretestglobal"));
        ZvAbout about;
        QVERIFY(about.ui().eulaLabel->isHidden());
        QVERIFY(about.ui().privacyLabel->isHidden());
        QVERIFY(about.ui().websiteLabel->isHidden());
        QVERIFY(!about.ui().supportLabel->isHidden());
    }

    void aboutMissingInfo()
    {
        CoreTest::SetApp("domain", QStringLiteral("nothing_here"));
        ZvAbout about;
        QCOMPARE(about.ui().sloganLabel->text(), QString());
        QVERIFY(about.ui().eulaLabel->isHidden());
        QVERIFY(about.ui().websiteLabel->isHidden());
        // No bare "Support:" line without an address.
        QVERIFY(about.ui().supportLabel->isHidden());
    }

    void aboutLanguage()
    {
        // The language is set before the box is built. Title and version prefix come out in Polish
        // while the expected slogan is German, so the slogan does not follow the same lookup as
        // the translated labels.
        ZvApplication::s_instance->SetCurrentLanguage(QStringLiteral("Polish"));
        ZvAbout about;
        QCOMPARE(about.ui().sloganLabel->text(), QStringLiteral("Spielt alles"));
        QCOMPARE(about.ui().versionLabel->text(), QStringLiteral("Wersja: 1.2.3"));
        QCOMPARE(Title(&about), QStringLiteral("O programie"));
    }

    void aboutLinks()
    {
        UrlCatcher catcher;
        ZvAbout about;
        const UiZvAbout& ui = about.ui();
        // Raises the label's signal by name through the meta-object system, which runs the
        // connected slots just as a real click on the link would, without a visible window or
        // mouse position.
        auto click = [](QLabel* label, const QString& link) {
            QMetaObject::invokeMethod(label, "linkActivated", Q_ARG(QString, link));
        };
        click(ui.eulaLabel, QStringLiteral("https://www.example.test/eula"));
        // An empty link must open nothing. That is why three clicks leave only two caught
        // addresses, the EULA at index 0 and the website at index 1.
        click(ui.privacyLabel, QString());
        click(ui.websiteLabel, QStringLiteral("https://www.example.test/player"));
        QCOMPARE(catcher.urls.size(), 2);
        QCOMPARE(catcher.urls.at(0), QUrl(QStringLiteral("https://www.example.test/eula")));

        catcher.urls.clear();
        click(ui.supportLabel, QStringLiteral("no-address"));
        click(ui.supportLabel, QString());
        QCOMPARE(catcher.urls.size(), 0);
        // The title is changed after the box was built and still has to appear in the subject, so
        // it is read at the time of the click. Left unencoded, its & would start a second query
        // item and its # a fragment; one item and an empty fragment show that both were escaped.
        CoreTest::SetApp("app_title", QStringLiteral("Test & Player?cc=x#y"));
        click(ui.supportLabel, QStringLiteral("help@example.test"));
        QCOMPARE(catcher.urls.size(), 1);
        const QUrl mail = catcher.urls.at(0);
        QCOMPARE(mail.scheme(), QStringLiteral("mailto"));
        QCOMPARE(mail.path(), QStringLiteral("help@example.test"));
        const QUrlQuery query(mail);
        QCOMPARE(query.queryItems().size(), 1);
        QCOMPARE(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
                 QStringLiteral("Test & Player?cc=x#y"));
        QVERIFY(mail.fragment().isEmpty());
        // An address that tries to add fields stays one address.
        const QUrl injected = MakeMailtoUrl(QStringLiteral("a@b.test?cc=evil@x.test"), QStringLiteral("S"));
        QCOMPARE(QUrlQuery(injected).queryItems().size(), 1);
        QCOMPARE(injected.path(), QStringLiteral("a@b.test?cc=evil@x.test"));
    }

    void markBoxAnswers_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("tick");
        QTest::addColumn<int>("code");
        // The codes are the box's own: 2 for OK, 1 for Cancel, 0 for closing. Since
        // QDialog::Accepted is also 1, a caller that compares exec() with Accepted would take
        // Cancel for consent. The closed row ticks the check box too, as the mark is reported
        // independently of the answer.
        QTest::newRow("ok") << "button_ok" << true << 2;
        QTest::newRow("cancel") << "button_cancel" << false << 1;
        QTest::newRow("closed") << "close" << true << 0;
    }

    void markBoxAnswers()
    {
        QFETCH(QString, action);
        QFETCH(bool, tick);
        QFETCH(int, code);
        auto* box = new ZvMarkBox(true, nullptr, QStringLiteral("Title"), QStringLiteral("Question <b>x</b>?"),
                                  QStringLiteral("Don't ask"), QStringLiteral("No"), QStringLiteral("Yes"));
        QPointer<ZvMarkBox> guard(box);
        QCOMPARE(Title(box), QStringLiteral("Title"));
        QCOMPARE(box->findChild<QLabel*>(QStringLiteral("box_text"))->text(), QStringLiteral("Question <b>x</b>?"));
        QCOMPARE(box->findChild<QPushButton*>(QStringLiteral("button_ok"))->text(), QStringLiteral("Yes"));
        QCOMPARE(box->findChild<QPushButton*>(QStringLiteral("button_cancel"))->text(), QStringLiteral("No"));
        QVERIFY(box->findChild<QLabel*>(QStringLiteral("box_icon")));
        // Registered before exec(), which blocks until the box is answered. The tick is set first,
        // because the click or the close ends the dialog.
        OnModal([action, tick](QWidget* modal) {
            modal->findChild<QCheckBox*>()->setChecked(tick);
            if (action == QLatin1String("close"))
                modal->close();
            else
                modal->findChild<QPushButton*>(action)->click();
        });
        QCOMPARE(box->exec(), code);
        // The box is not deleted when it closes, so the code and the mark can still be read after
        // exec(). The caller frees it.
        QCOMPARE(box->ResultCode(), code);
        QCOMPARE(box->IsMarked(), tick);
        delete box;
    }

    // A question a little wider than the box's least width: the box widens for it rather than
    // wrapping its last word (or, in Chinese, its last characters) onto a line of their own.
    void markBoxFitsItsQuestion()
    {
        const QString question = QStringLiteral("Make Test Player your default media player?");
        ZvMarkBox box(true, nullptr, QStringLiteral("Title"), question, QStringLiteral("Don't ask"),
                      QStringLiteral("No"), QStringLiteral("Yes"));
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        auto* text = box.findChild<QLabel*>(QStringLiteral("box_text"));
        const int oneLine = QFontMetrics(text->font()).horizontalAdvance(question);
        // Checks the test's own assumption about the font. The question must be wider than 300
        // pixels, so that the box has a reason to grow, and narrower than 430, so that it can
        // still fit on one line. With a font outside that range the next check would mean nothing.
        QVERIFY2(oneLine > 300 && oneLine < 430, qPrintable(QString::number(oneLine)));
        QVERIFY2(text->contentsRect().width() >= oneLine,
                 qPrintable(QStringLiteral("%1 < %2").arg(text->contentsRect().width()).arg(oneLine)));
        box.close();
    }

    void marks()
    {
        QFile::remove(ZvMarkBox::CheckFilePath());
        // A key that was never stored reads as false. This read alone is also expected to leave a
        // file named setting in the cache directory, as no mark has been written yet.
        QVERIFY(!ZvMarkBox::IsMarked(QStringLiteral("not_ask_default_again")));
        QVERIFY(QFile::exists(ZvUtils::ZvFilePath::GetCacheDirPath() + QStringLiteral("/setting")));
        ZvMarkBox::SetMark(QStringLiteral("not_ask_default_again"), true);
        QVERIFY(ZvMarkBox::IsMarked(QStringLiteral("not_ask_default_again")));
        QVERIFY(!ZvMarkBox::IsMarked(QStringLiteral("never_stored")));
        ZvMarkBox::SetMark(QStringLiteral("not_ask_default_again"), false);
        QVERIFY(!ZvMarkBox::IsMarked(QStringLiteral("not_ask_default_again")));
        ZvMarkBox::SetMark(QStringLiteral("other"), true);
        // One boolean per key in the [General] section.
        QSettings file(ZvMarkBox::CheckFilePath(), QSettings::IniFormat);
        QCOMPARE(file.value(QStringLiteral("other")).toString(), QStringLiteral("true"));
        QCOMPARE(file.childGroups(), QStringList());
        // the answers sit in the private data folder: readable by their owner alone
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
                                          | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        QCOMPARE(QFile::permissions(ZvMarkBox::CheckFilePath()) & others, QFile::Permissions());
    }

    // The Help slots run their dialogs modally and delete them afterwards.
    void helpDialogs()
    {
        ZvMainView view;
        QString seen;
        // The slots below return only after their dialog has ended, so seen is filled by the time
        // it is compared, and capturing it by reference is sound. Two of the dialogs are
        // recognised by class name, the other two by their title.
        OnModal([&seen](QWidget* modal) {
            seen = QString::fromLatin1(modal->metaObject()->className());
            static_cast<QDialog*>(modal)->reject();
        });
        view.SlotClickedAbout();
        QCOMPARE(seen, QStringLiteral("ZvAbout"));
        QCOMPARE(view.findChildren<ZvAbout*>().size(), 0);

        OnModal([&seen](QWidget* modal) {
            seen = Title(qobject_cast<ZvWidgets::ZvDialog*>(modal));
            static_cast<QDialog*>(modal)->reject();
        });
        view.SlotClickedReview();
        QCOMPARE(seen, QStringLiteral("Review"));
        OnModal([&seen](QWidget* modal) {
            seen = Title(qobject_cast<ZvWidgets::ZvDialog*>(modal));
            static_cast<QDialog*>(modal)->reject();
        });
        view.SlotClickedMessageCenter();
        QCOMPARE(seen, QStringLiteral("Message Center"));
        OnModal([&seen](QWidget* modal) {
            seen = QString::fromLatin1(modal->metaObject()->className());
            static_cast<QDialog*>(modal)->reject();
        });
        view.SlotClickedFeedback();
        QCOMPARE(seen, QStringLiteral("ZvFeedback"));
        QCOMPARE(view.findChildren<QDialog*>().size(), 0);
    }

    // A parent destroyed while its About box runs takes the box with it; nothing is deleted
    // twice (checked under AddressSanitizer).
    void parentDestroyedDuringExec()
    {
        auto* view = new ZvMainView;
        QPointer<ZvMainView> guard(view);
        // Deletes the view while its own slot is still waiting in exec(). After that call the raw
        // pointer dangles, so the test looks only at the guard and the application, and the slot
        // must not touch its members once exec() returns.
        OnModal([view](QWidget*) { delete view; });
        view->SlotClickedAbout();
        QVERIFY(!guard);
        QVERIFY(!QApplication::activeModalWidget());
    }

    void multiViewManager()
    {
        TestViews views;
        QWidget a, b;
        QCOMPARE(views.WindowsCount(), 0);
        QVERIFY(!views.CurrentView());
        views.AddMainView(&a);
        views.AddMainView(&b);
        views.SetCurrentView(&a);
        // Removing a view returns the one to continue with: b after a is removed, and null after
        // the last one has gone.
        QCOMPARE(views.RemoveMainView(&a), &b);
        QCOMPARE(views.WindowsCount(), 1);
        QCOMPARE(views.RemoveMainView(&b), static_cast<QWidget*>(nullptr));
        QCOMPARE(views.WindowsCount(), 0);

        // A destroyed current view is forgotten and receives nothing.
        auto* view = new ZvMainView;
        views.AddMainView(view);
        views.SetCurrentView(view);
        delete view;
        QVERIFY(!views.CurrentView());
        views.SlotAutoCheckUpdate(QJsonObject()); // a destroyed view receives nothing
        QCoreApplication::processEvents();
    }
};

// The test class with Q_OBJECT is defined in this .cpp file, so its moc output has to be included
// after the class, at the very end.
ZV_CORE_TEST_MAIN(TestZvMainView)
#include "tst_zvmainview.moc"
