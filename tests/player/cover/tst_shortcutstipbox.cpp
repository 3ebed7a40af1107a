/*
 * Checks a dialog that lists shortcuts another application may be using: the lines it shows, the
 * result of each way of answering it, and its wording in French. Each test builds its own box
 * without a parent and finds the child widgets by type or object name, so those names are part of
 * what is tested. answers() runs once for each row of answers_data().
 */
#include "CoverTestSupport.h"

#include "cover/ShortcutsTipBox.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

class TestShortcutsTipBox : public QObject
{
    Q_OBJECT
private slots:
    void listsOneKeyPerLine()
    {
        ShortcutsTipBox box(nullptr);
        auto* edit = box.findChild<QPlainTextEdit*>();
        QVERIFY(edit && edit->isReadOnly());
        box.SetShortcuts({QStringLiteral("Subtitle Overlay (Alt+Z)"), QStringLiteral("Toggle Subtitle Overlay (Alt+Q)")});
        QCOMPARE(edit->toPlainText(), QStringLiteral("Subtitle Overlay (Alt+Z)\nToggle Subtitle Overlay (Alt+Q)"));
        QCOMPARE(edit->blockCount(), 2);
        // A second call replaces the list: one key leaves one block, where appending would leave
        // three.
        box.SetShortcuts({QStringLiteral("Toggle Subtitle Overlay (Alt+Q)")});
        QCOMPARE(edit->blockCount(), 1);

        const QList<QLabel*> labels = box.findChildren<QLabel*>(QStringLiteral("label_gray"));
        QCOMPARE(labels.size(), 2);
        QCOMPARE(labels.at(0)->text(), QStringLiteral("The following shortcuts may be in use by another application:"));
        QCOMPARE(box.findChild<QPushButton*>(QStringLiteral("button_cancel"))->text(), QStringLiteral("Later"));
        QCOMPARE(box.findChild<QPushButton*>(QStringLiteral("button_ok"))->text(), QStringLiteral("Change Now"));
    }

    void answers_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("result");
        QTest::newRow("Change Now") << "button_ok" << int(QDialog::Accepted);
        QTest::newRow("Later") << "button_cancel" << int(QDialog::Rejected);
        QTest::newRow("closed") << QString() << int(QDialog::Rejected);
    }

    void answers()
    {
        QFETCH(QString, button);
        QFETCH(int, result);
        ShortcutsTipBox box(nullptr);
        box.SetShortcuts({QStringLiteral("Subtitle Overlay (Alt+Z)")});
        // exec() blocks in its own event loop, so the answer must be queued beforehand; the zero
        // timer fires once that loop runs.
        QTimer::singleShot(0, &box, [&] {
            // The row that names no button closes the window itself, which has to count as a
            // rejection.
            if (button.isEmpty())
                box.close();
            else
                QTest::mouseClick(box.findChild<QPushButton*>(button), Qt::LeftButton);
        });
        QCOMPARE(box.exec(), result);
    }

    void translated()
    {
        ZvApplication::s_instance->SetCurrentLanguage(QStringLiteral("French"));
        ShortcutsTipBox box(nullptr);
        // English returns before the checks because a failing QCOMPARE leaves the test at once. No
        // events run in between, so the box still has the texts it was built with.
        ZvApplication::s_instance->SetCurrentLanguage(QStringLiteral("English"));
        QCOMPARE(box.findChild<QPushButton*>(QStringLiteral("button_ok"))->text(), QStringLiteral("Modifier maintenant"));
        QCOMPARE(box.findChild<QPushButton*>(QStringLiteral("button_cancel"))->text(), QStringLiteral("Plus tard"));
    }
};

COVER_TEST_MAIN(TestShortcutsTipBox)
#include "tst_shortcutstipbox.moc"
