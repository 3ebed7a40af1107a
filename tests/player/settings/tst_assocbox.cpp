/*
 * Works the association dialog as a user would: check boxes and buttons are found by their visible
 * text and clicked, and the resulting ticks are compared with the suffix lists of ZvAV. What a
 * click on Apply leaves behind is read back through a fresh AssocManager, the user table on disk
 * and ZvAssoc. Lookup by text ties the tests to the English language set in main(), so a case that
 * switches the language has to switch it back. A case that needs stored choices saves them before
 * it builds its box.
 */
#include "AssocBox.h"
#include "AssocManager.h"
#include "AssocSandbox.h"
#include "SettingAssoc.h"
#include "ZvTipWidget.h"
#include "ZvAV.h"
#include "ZvAssoc.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QtTest>

using namespace AssocSandbox;

namespace {

// Shared with the message handler, which has no other way to hand its texts to a test; layout()
// clears it before installing Collect.
QStringList g_messages;
QtMessageHandler g_previous = nullptr;

// Passes each message on to the handler that was there before, so the test output still shows it.
void Collect(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    g_messages << text;
    g_previous(type, context, text);
}

// As the English texts read (the tests run in English).
const char* const kHeaders[] = {"Windows Media", "Real Media",  "Flash Media",  "Apple Media",         "MPEG1/2 Media",
                                "MPEG4 Media",  "3GPP Media",  "CD/DVD Media", "Other Video Formats", "Audio Formats"};

// Looks at check boxes only, so family 9 finds the "Audio Formats" header and not the button with
// the same text. Returns null when no text matches; callers other than layout() use the result
// unchecked.
QCheckBox* Header(const AssocBox& box, int family)
{
    for (QCheckBox* check : box.findChildren<QCheckBox*>()) {
        if (check->text() == QLatin1String(kHeaders[family]))
            return check;
    }
    return nullptr;
}

// Item boxes carry a leading dot, so the name "mp4" matches the text ".mp4" exactly. Null if the
// box offers no such suffix.
QCheckBox* Item(const AssocBox& box, const QString& name)
{
    for (QCheckBox* check : box.findChildren<QCheckBox*>()) {
        if (check->text() == QLatin1Char('.') + name)
            return check;
    }
    return nullptr;
}

QPushButton* Button(const AssocBox& box, const QString& text)
{
    for (QPushButton* button : box.findChildren<QPushButton*>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// The numbers must stay in step with kHeaders and the family constants of AssocBox: 5 is both
// "MPEG4 Media" and the MPEG4 suffixes. The audio family, 9, is served by the default branch.
QStringList Suffixes(int family)
{
    switch (family) {
    case 0: return ZvAV::GetSupportWindowsVideo(false);
    case 1: return ZvAV::GetSupportRealVideo(false);
    case 2: return ZvAV::GetSupportFlashVideo(false);
    case 3: return ZvAV::GetSupportAppleVideo(false);
    case 4: return ZvAV::GetSupportMpegVideo(false);
    case 5: return ZvAV::GetSupportMpeg4Video(false);
    case 6: return ZvAV::GetSupport3gppVideo(false);
    case 7: return ZvAV::GetSupportDvdVideo(false);
    case 8: return ZvAV::GetSupportOtherVideo(false);
    default: return ZvAV::GetSupportAudio(false);
    }
}

// The checked item names of the box, family by family.
QStringList Ticked(const AssocBox& box)
{
    QStringList names;
    for (int family = 0; family < AssocBox::FamilyCount; ++family) {
        for (const QString& suffix : Suffixes(family)) {
            // No null check: a suffix without a check box would crash here, which is why layout()
            // looks for every one of them. Names come out in family order, not in the order of
            // clicks, so tests can compare the list with those of ZvAV.
            if (Item(box, suffix)->isChecked())
                names << suffix;
        }
    }
    return names;
}

QList<Qt::CheckState> HeaderStates(const AssocBox& box)
{
    QList<Qt::CheckState> states;
    for (int family = 0; family < AssocBox::FamilyCount; ++family)
        states << Header(box, family)->checkState();
    return states;
}

} // namespace

class TestAssocBox : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before every test function, so no choice carries over from one case to the
    // next.
    void init() { Reset(); }
    void cleanupTestCase() { Reset(); }

    void layout();
    void translated();
    void headersShowTheTable();
    void headerClicks();
    void itemClicks();
    void resetSelectsAllWithoutSaving();
    void formatButtons();
    void deselectAllThenApply();
    void applyClaimsTicked();
    void failureToastStays();
};

void TestAssocBox::layout()
{
    AssocBox box;
    // Checks each header and item by name first; the total below then shows that the box holds no
    // extra or doubled check boxes.
    for (int family = 0; family < AssocBox::FamilyCount; ++family) {
        QVERIFY2(Header(box, family), kHeaders[family]);
        for (const QString& suffix : Suffixes(family))
            QVERIFY2(Item(box, suffix), qPrintable(suffix));
    }
    // One item per suffix of the ten families, plus the ten headers.
    QCOMPARE(box.findChildren<QCheckBox*>().size(), ZvAV::GetAllMediaSuffix(false).size() + 10);
    auto* scroll = box.findChild<QScrollArea*>(QStringLiteral("scroll_area"));
    QVERIFY(scroll);
    QCOMPARE(scroll->widget()->objectName(), QStringLiteral("scroll_content"));
    for (const char* text : {"Select All", "Deselect All", "Media Formats", "Audio Formats", "Cancel"})
        QCOMPARE(Button(box, QLatin1String(text))->objectName(), QStringLiteral("button_cancel"));
    QCOMPARE(Button(box, QStringLiteral("Reset to Default"))->objectName(), QStringLiteral("button_text_link"));
    QCOMPARE(Button(box, QStringLiteral("Apply"))->objectName(), QStringLiteral("button_ok"));

    // The dark theme's rules for the dialog parse and find their images.
    QCOMPARE(ZvApplication::s_instance->GetCurrentTheme(), QStringLiteral("dark"));
    QVERIFY(qApp->styleSheet().contains(QLatin1String("AssocBox QCheckBox::indicator:indeterminate")));
    g_messages.clear();
    g_previous = qInstallMessageHandler(Collect);
    box.show();
    const bool exposed = QTest::qWaitForWindowExposed(&box);
    // Polishing applies the style sheet, also to widgets that the window has not painted yet, so a
    // bad rule gets its chance to complain.
    for (QWidget* widget : box.findChildren<QWidget*>())
        widget->ensurePolished();
    // Brings the indeterminate indicator into play, so its rule is used in the painting that
    // follows.
    Header(box, AssocBox::FamilyAudio)->setCheckState(Qt::PartiallyChecked);
    // The picture itself is dropped; it is taken to make every visible part paint while messages
    // are being collected.
    box.grab();
    // Put back before the checks, since a failing QVERIFY leaves the function at once and Collect
    // would stay installed.
    qInstallMessageHandler(g_previous);
    QVERIFY(exposed);
    QVERIFY2(g_messages.filter(QRegularExpression(QStringLiteral("(?i)style ?sheet|parse|qss|image"))).isEmpty(),
             qPrintable(g_messages.join(QLatin1Char('\n'))));
}

void TestAssocBox::translated()
{
    auto* app = ZvApplication::s_instance;
    app->SetCurrentLanguage(QStringLiteral("German"));
    {
        // Built after the language switch. Header() is no help here because kHeaders holds the
        // English texts, so the texts are gathered and searched instead.
        AssocBox box;
        QStringList texts;
        for (QCheckBox* check : box.findChildren<QCheckBox*>())
            texts << check->text();
        QVERIFY(texts.contains(QStringLiteral("Andere Videoformate")));
        QVERIFY(Button(box, QStringLiteral("Alle auswählen")));
        QVERIFY(Button(box, QStringLiteral("Auf Standard zurücksetzen")));
    }
    app->SetCurrentLanguage(QStringLiteral("English"));
}

void TestAssocBox::headersShowTheTable()
{
    // The whole audio family, part of MPEG4 and a suffix no box offers.
    QStringList claimed = ZvAV::GetSupportAudio(false);
    claimed << QStringLiteral("mp4") << QStringLiteral("spx");
    // The temporary manager stores the choice on disk, and the box built afterwards has to pick it
    // up from there.
    QVERIFY(AssocManager().SetFileUserChoice(claimed, true));

    AssocBox box;
    QList<Qt::CheckState> expected;
    for (int family = 0; family < AssocBox::FamilyCount; ++family)
        expected << Qt::Unchecked;
    expected[AssocBox::FamilyMpeg4] = Qt::PartiallyChecked;
    expected[AssocBox::FamilyAudio] = Qt::Checked;
    QCOMPARE(HeaderStates(box), expected);
    QStringList shown = ZvAV::GetSupportAudio(false);
    // Ticked() goes through the families in order, so mp4 of family 5 comes before the audio
    // suffixes of family 9. The stored spx has no box and must not show up.
    shown.prepend(QStringLiteral("mp4"));
    QCOMPARE(Ticked(box), shown);
}

void TestAssocBox::headerClicks()
{
    QVERIFY(AssocManager().SetFileUserChoice({QStringLiteral("mp4")}, true));
    AssocBox box;
    QCheckBox* mpeg4 = Header(box, AssocBox::FamilyMpeg4);
    QCOMPARE(mpeg4->checkState(), Qt::PartiallyChecked);

    // Partly checked -> the whole family.
    mpeg4->click();
    QCOMPARE(mpeg4->checkState(), Qt::Checked);
    QCOMPARE(Ticked(box), Suffixes(AssocBox::FamilyMpeg4));

    // Checked -> cleared.
    mpeg4->click();
    QCOMPARE(mpeg4->checkState(), Qt::Unchecked);
    QVERIFY(Ticked(box).isEmpty());

    // Unchecked -> the whole family, and no other family moves.
    QCheckBox* dvd = Header(box, AssocBox::FamilyDvd);
    dvd->click();
    QCOMPARE(dvd->checkState(), Qt::Checked);
    QCOMPARE(Ticked(box), Suffixes(AssocBox::FamilyDvd));
    QCOMPARE(mpeg4->checkState(), Qt::Unchecked);
}

// Relies on mov and qt being the whole Apple family: with 0, 1, 2, 1 and 0 of them ticked the
// header goes unchecked, partial, checked, partial, unchecked.
void TestAssocBox::itemClicks()
{
    AssocBox box;
    QCheckBox* header = Header(box, AssocBox::FamilyApple);
    QCOMPARE(header->checkState(), Qt::Unchecked);
    Item(box, QStringLiteral("mov"))->click();
    QCOMPARE(header->checkState(), Qt::PartiallyChecked);
    Item(box, QStringLiteral("qt"))->click();
    QCOMPARE(header->checkState(), Qt::Checked);
    Item(box, QStringLiteral("mov"))->click();
    QCOMPARE(header->checkState(), Qt::PartiallyChecked);
    Item(box, QStringLiteral("qt"))->click();
    QCOMPARE(header->checkState(), Qt::Unchecked);
}

void TestAssocBox::resetSelectsAllWithoutSaving()
{
    // Building a manager writes the first table, with every state off. Doing so before the box
    // exists gives a real file to compare with, not an empty read.
    const QByteArray before = [] {
        AssocManager manager;
        return ReadBytes(UserTable());
    }();
    {
        AssocBox box;
        Button(box, QStringLiteral("Reset to Default"))->click();
        QCOMPARE(Ticked(box), ZvAV::GetAllMediaSuffix(false));
        for (Qt::CheckState state : HeaderStates(box))
            QCOMPARE(state, Qt::Checked);
        Button(box, QStringLiteral("Cancel"))->click();
        QCOMPARE(box.result(), int(QDialog::Rejected));
    }
    // Compared once the box is gone, so a write during its destruction would be noticed as well.
    QCOMPARE(ReadBytes(UserTable()), before);
    QVERIFY(AssocManager().GetAssocExts().isEmpty());
    QVERIFY(!QFileInfo::exists(UserList()));
}

void TestAssocBox::formatButtons()
{
    QVERIFY(AssocManager().SetFileUserChoice({QStringLiteral("mp3")}, true));
    AssocBox box;
    Button(box, QStringLiteral("Media Formats"))->click();
    // The audio family keeps what it had.
    QCOMPARE(Ticked(box), ZvAV::GetAllVideoSuffix(false) << QStringLiteral("mp3"));
    QCOMPARE(Header(box, AssocBox::FamilyAudio)->checkState(), Qt::PartiallyChecked);

    // "Audio Formats" (the button, not the family header) completes "Select All".
    Button(box, QStringLiteral("Audio Formats"))->click();
    QCOMPARE(Ticked(box), ZvAV::GetAllMediaSuffix(false));

    // Nothing was applied in the first box, so this one also starts with mp3 alone and must reach
    // the same state in one click.
    AssocBox other;
    Button(other, QStringLiteral("Select All"))->click();
    QCOMPARE(HeaderStates(other), HeaderStates(box));
    QCOMPARE(Ticked(other), Ticked(box));
}

void TestAssocBox::deselectAllThenApply()
{
    QVERIFY(AssocManager().SetFileUserChoice(ZvAV::GetAllMediaSuffix(false), true));
    const QByteArray list = ReadBytes(UserList());
    QVERIFY(list.contains("video/mp4=RlPlayer.desktop"));

    AssocBox box;
    QCOMPARE(Ticked(box), ZvAV::GetAllMediaSuffix(false));
    Button(box, QStringLiteral("Deselect All"))->click();
    QVERIFY(Ticked(box).isEmpty());
    for (Qt::CheckState state : HeaderStates(box))
        QCOMPARE(state, Qt::Unchecked);
    Button(box, QStringLiteral("Apply"))->click();
    QCOMPARE(box.result(), int(QDialog::Accepted));

    const QJsonArray table = ReadTable(UserTable());
    // Clearing a choice turns states off but removes no entries: the table keeps all 93.
    QCOMPARE(table.size(), 93);
    QVERIFY(Claimed(table).isEmpty());
    QVERIFY(AssocManager().GetAssocExts().isEmpty());
    // Unticking hands no type to another program: the desktop's list is as it was.
    QCOMPARE(ReadBytes(UserList()), list);
}

void TestAssocBox::applyClaimsTicked()
{
    AssocBox box;
    Header(box, AssocBox::FamilyMpeg4)->click();
    Item(box, QStringLiteral("flac"))->click();
    Button(box, QStringLiteral("Apply"))->click();
    QCOMPARE(box.result(), int(QDialog::Accepted));
    QStringList expected = Suffixes(AssocBox::FamilyMpeg4);
    expected << QStringLiteral("flac");
    QCOMPARE(AssocManager().GetAssocExts(), expected);
    QVERIFY(ZvAssoc::IsDefaultLauncher(QStringLiteral("RlPlayer"), QStringLiteral("video/mp4")));
    QVERIFY(ZvAssoc::IsDefaultLauncher(QStringLiteral("RlPlayer"), QStringLiteral("audio/flac")));
    // Covers the other direction: mp3 was not ticked, so its type must not have been claimed along
    // with flac.
    QVERIFY(!ZvAssoc::IsDefaultLauncher(QStringLiteral("RlPlayer"), QStringLiteral("audio/mpeg")));
}

// A failure names its reason in a sentence: its toast stays long enough to be read (as from
// every other command that makes the player the default one), not a second.
void TestAssocBox::failureToastStays()
{
    // Without the desktop entry no type can be claimed, so Apply is bound to fail with
    // NotInstalled.
    QVERIFY(QFile::remove(DesktopFile()));
    QWidget window;
    window.resize(640, 480);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    AssocBox box(&window);
    Item(box, QStringLiteral("mp4"))->click();
    Button(box, QStringLiteral("Apply"))->click();
    const QString told = AssocManager::FailureText(AssocManager::ClaimResult::NotInstalled);
    // Counts the visible toasts with exactly this text, so a failure reported twice is caught as
    // well as one not reported. Toasts are looked for among the top-level widgets.
    const auto shown = [&told] {
        int count = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* toast = qobject_cast<ZvWidgets::ZvToastWidget*>(w);
            count += toast && toast->isVisible() && toast->text() == told ? 1 : 0;
        }
        return count;
    };
    QCOMPARE(shown(), 1);
    // The full time is checked on the constant only; the wait below shows that the toast really
    // outlives a short note without holding up the run for ten seconds.
    QVERIFY(SettingAssoc::kResultToastMs >= 10000);
    QTest::qWait(3500); // longer than any short note stays
    QCOMPARE(shown(), 1);
}

ZV_ASSOC_TEST_MAIN(TestAssocBox)

#include "tst_assocbox.moc"
