// The surface's pop-ups and properties dialog on their own: the playback settings panel fills
// without a signal and reports every change, the speed and tools panels report the choice
// after closing, the properties dialog shows a real file's facts literally, and the pop-ups
// are placed inside the screen.
#include "AVInfoBox.h"
#include "AVPopupPlacement.h"
#include "AVSettingBox.h"
#include "AVSpeedBox.h"
#include "AVToolBox.h"
#include "AVUrlBox.h"
#include "CToolButton.h"
#include "MediaInfoText.h"
#include "QtAVMedia.h"
#include "TestSupport.h"
#include "ZvFilePath.h"
#include "ZvFlatTab.h"
#include "ZvLabels.h"
#include "ZvMessageBox.h"
#include "ZvMultiSkin.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QRegularExpression>
#include <QLabel>
#include <QScopeGuard>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSlider>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTranslator>
#include <QVBoxLayout>

#include <memory>
#include <vector>

namespace {

// Milliseconds a test waits for the engine to start. QSignalSpy::wait returns as soon as the
// signal arrives, so only a failing run takes the full 15 seconds.
constexpr int kWait = 15000;

// Global because a Qt message handler is a plain function pointer and cannot carry captured state.
// darkTheme clears it before installing CollectMessages.
QStringList g_messages;
void CollectMessages(QtMsgType, const QMessageLogContext&, const QString& message)
{
    g_messages << message;
}

// What a label or tooltip shows: rich text rendered, plain text as it is.
QString Shown(const QString& text, Qt::TextFormat format = Qt::AutoText)
{
    // With AutoText the text is guessed by the same Qt helper that labels and tooltips use. A
    // caller that passes RichText skips the guess and forces rendering.
    const bool rich = format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text));
    if (!rich)
        return text;
    // The document renders the markup off screen, and toPlainText drops tags and decodes entities.
    // A comparison therefore runs on what a reader sees, not on the escaped source.
    QTextDocument doc;
    doc.setHtml(text);
    return doc.toPlainText();
}

// Compares with the text as it stands now, so an English text finds nothing once a translator has
// renamed the button. The first match wins, hidden buttons included, and the result is null when
// there is none; a caller that uses the result directly relies on a match.
QPushButton* ButtonByText(QWidget* parent, const QString& text)
{
    for (QPushButton* button : parent->findChildren<QPushButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

// The label counterpart of ButtonByText, with the same exact match on the current text. Hidden
// labels are found too, which lets a test fetch a label first and ask about its visibility
// afterwards.
QLabel* LabelByText(QWidget* parent, const QString& text)
{
    for (QLabel* label : parent->findChildren<QLabel*>())
        if (label->text() == text)
            return label;
    return nullptr;
}

// One spy per signal the object declares itself.
struct AllSignals
{
    // QSignalSpy is a QObject and cannot be copied or moved, so the vector holds pointers and can
    // grow.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    // Starting at methodOffset leaves out inherited signals such as destroyed. The spies count
    // from this moment on, so whatever the object emitted while it was being built is not
    // included.
    explicit AllSignals(QObject* object)
    {
        const QMetaObject* meta = object->metaObject();
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() == QMetaMethod::Signal)
                spies.push_back(std::make_unique<QSignalSpy>(object, method));
        }
    }
    // One sum over all spies is enough for a silence check: the total stays at its earlier value
    // only if not one of the signals fired.
    int total() const
    {
        int n = 0;
        for (const auto& spy : spies)
            n += spy->count();
        return n;
    }
};

// Finds the panel's inner widgets for the tests. Build it on a new panel, before any filling and
// while the texts are English, because the lookup depends on English button texts and on the item
// counts of an unfilled panel. The pointers belong to the panel and are valid only as long as it
// lives.
struct SettingWidgets
{
    QList<QSlider*> sliders;
    QList<QComboBox*> combos;
    QLineEdit* delay = nullptr;
    QPushButton* minus = nullptr;
    QPushButton* plus = nullptr;
    QPushButton* delayReset = nullptr;
    QPushButton* load = nullptr;

    explicit SettingWidgets(AVSettingBox& box)
    {
        sliders = box.findChildren<QSlider*>(QStringLiteral("slider_opacity"));
        combos = box.findChildren<QComboBox*>();
        delay = box.findChild<QLineEdit*>(QStringLiteral("line_edit"));
        minus = ButtonByText(&box, QStringLiteral("-"));
        plus = ButtonByText(&box, QStringLiteral("+"));
        load = ButtonByText(&box, QStringLiteral("Load"));
        // Object name, text and minimum width must all match; the last button that passes is kept.
        // If the panel's width of 60 changes, delayReset stays null and both delay checks below
        // would dereference it, so the two have to change together.
        for (QPushButton* button : box.findChildren<QPushButton*>(QStringLiteral("button_cancel")))
            if (button->text() == QLatin1String("Reset") && button->minimumWidth() == 60)
                delayReset = button;
        // Told apart by what they hold when the panel is new: five channels, no tracks, and
        // the subtitle list by its fixed width.
        for (QComboBox* combo : combos) {
            // The width is tested first, so the subtitle list is set aside before item counts are
            // compared. Of the other two, the one with five entries is the channel list and the
            // remaining one is the track list.
            if (combo->maximumWidth() == 188)
                m_subtitle = combo;
            else if (combo->count() == 5)
                m_channel = combo;
            else
                m_track = combo;
        }
    }
    QComboBox* m_channel = nullptr;
    QComboBox* m_track = nullptr;
    QComboBox* m_subtitle = nullptr;
    QComboBox* channel() const { return m_channel; }
    QComboBox* track() const { return m_track; }
    QComboBox* subtitle() const { return m_subtitle; }
    // This and delayDisabled are not opposites. When only some of the four controls are switched,
    // both return false, so a half-switched group fails whichever of the two a test asks for.
    bool delayEnabled() const
    {
        return minus->isEnabled() && delay->isEnabled() && plus->isEnabled() && delayReset->isEnabled();
    }
    bool delayDisabled() const
    {
        return !minus->isEnabled() && !delay->isEnabled() && !plus->isEnabled() && !delayReset->isEnabled();
    }
};

// Two entries in the form SetInternalSubtitles takes. The panel puts "None Subtitle" at row 0, so
// English lands on row 1 and Deutsch on row 2.
QVariantList Subtitles(const QString& dir)
{
    return {QVariantMap{{"title", "English"}, {"path", dir + "/en.srt"}},
            QVariantMap{{"title", "Deutsch"}, {"path", dir + "/de.ass"}}};
}

} // namespace

// Each test builds its own pop-ups, so widget state does not carry over. Style sheet, translators,
// message handler and revealer are shared by the whole process, so a test that sets one also has
// to put it back. A slot ending in _data supplies the rows for the test of the same name.
class TestAVPopups : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // QtTest runs initTestCase once before the first test, so the variable is in place before
        // infoBoxRealFile creates its engine.
        qputenv("ZV_AUDIO_OUTPUT", "null");
    }

    // The panel as built: pop-up window, names and signals in their order.
    void settingsShape()
    {
        AVSettingBox box;
        QVERIFY(box.windowFlags().testFlag(Qt::Popup));
        QVERIFY(box.windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(box.windowFlags().testFlag(Qt::NoDropShadowWindowHint));
        QVERIFY(box.testAttribute(Qt::WA_TranslucentBackground));
        QVERIFY(box.findChild<QWidget*>(QStringLiteral("av_box")));
        // The numbers belong together: five ratio choices, and four colour sliders with one reset
        // button each. ratioAndColour pairs sliders and reset buttons by index, so adding a colour
        // row affects that test as well.
        QCOMPARE(box.findChildren<QPushButton*>(QStringLiteral("button_radio")).size(), 5);
        QCOMPARE(box.findChildren<QPushButton*>(QStringLiteral("button_reset")).size(), 4);
        QCOMPARE(box.findChildren<QSlider*>(QStringLiteral("slider_opacity")).size(), 4);
        QCOMPARE(box.findChild<ZvWidgets::ZvFlatTab*>()->TabCount(), 3);

        QStringList signalNames;
        const QMetaObject* meta = box.metaObject();
        // Only signals declared by the panel itself are collected, in the order moc recorded them,
        // which is the order of declaration. Moving a signal in the class therefore fails the
        // comparison just as renaming one does.
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i)
            if (meta->method(i).methodType() == QMetaMethod::Signal)
                signalNames << QString::fromLatin1(meta->method(i).methodSignature());
        // The delay signal reads as double here while delaySteps spies on it as qreal. In a usual
        // Qt build both names mean the same type, and Qt reports the built-in name.
        QCOMPARE(signalNames,
                 QStringList({"SignalRatioChanged(int)", "SignalRotateLeft()", "SignalRotateRight()",
                              "SignalRotateReset()", "SignalBrightnessChanged(int)", "SignalContrastChanged(int)",
                              "SignalHueChanged(int)", "SignalSaturationChanged(int)",
                              "SignalAudioChannelChanged(int)", "SignalAudioTrackChanged(int)",
                              "SignalSubtitleFileChanged(QString)", "SignalSubtitleDelayChanged(double)",
                              "SignalLoadSubtitle(QWidget*)"}));

        // The rotate row shows only for an engine that turns the picture.
        box.show();
        // isVisible is true only when every ancestor is shown as well, so the panel has to be on
        // screen before the row's visibility says anything.
        QLabel* rotate = LabelByText(&box, QStringLiteral("Rotate Video"));
        box.SetRotateEnable(false);
        QVERIFY(!rotate->isVisible());
        QVERIFY(!ButtonByText(&box, QStringLiteral("Rotate Left"))->isVisible());
        box.SetRotateEnable(true);
        QVERIFY(rotate->isVisible());
        QSignalSpy left(&box, SIGNAL(SignalRotateLeft()));
        ButtonByText(&box, QStringLiteral("Rotate Left"))->click();
        QCOMPARE(left.count(), 1);
    }

    // Everything the surface does at an opening changes the widgets and emits nothing.
    void fillingEmitsNothing()
    {
        AVSettingBox box;
        SettingWidgets w(box);
        AllSignals spies(&box);
        // Ties the spies to the 13 signatures listed in settingsShape. A new signal must raise
        // this number, and a wrong number here would mean that the silence check below watches too
        // little.
        QCOMPARE(int(spies.spies.size()), 13);
        box.show();

        const QString dir = ZvTest::TempHome();
        box.SetRotateEnable(true);
        box.SetCurrentIndex(2);
        // The first filling uses values away from the defaults, so that the second one really has
        // something to change back.
        box.SetPropertyMap({{"ratio", 2}, {"brightness", 20}, {"contrast", -30}, {"hue", 40}, {"saturation", -50},
                            {"channel", 1}, {"is_video", true}});
        box.SetInternalAudioTracks({QVariantMap{{"title", "Main"}, {"id", 1}}, QVariantMap{{"title", ""}, {"id", 2}}},
                                   2);
        box.SetInternalSubtitles(Subtitles(dir), dir + "/de.ass");
        box.SetSubtitleDelay(1.5);
        box.UpdateText();
        // A second opening with other values.
        box.SetCurrentIndex(0);
        // Colour values are left out on purpose: a key missing from the map must return its slider
        // to 0 and not keep the value of the file before, such as brightness 20.
        box.SetPropertyMap({{"ratio", 4}, {"channel", 3}});
        box.SetInternalAudioTracks({}, 0);
        box.SetInternalSubtitles({}, QString());
        box.SetSubtitleDelay(0);
        // A QComboBox emits its own change signal for a programmatic change too. The panel has to
        // keep such changes from coming out as its own signals, or opening a file would look like
        // a choice made by the user.
        QCOMPARE(spies.total(), 0);

        QCOMPARE(box.findChild<QStackedWidget*>()->currentIndex(), 0);
        QCOMPARE(box.findChild<ZvWidgets::ZvFlatTab*>()->CurrentSelect(), 0);
        QVERIFY(ButtonByText(&box, QStringLiteral("Fit to Window"))->isChecked());
        for (QSlider* slider : w.sliders)
            QCOMPARE(slider->value(), 0);
        // Channel id 3 is shown at index 4, because "Default Channel" occupies the first place and
        // moves ids 0 to 3 down by one.
        QCOMPARE(w.channel()->currentIndex(), 4);
        QCOMPARE(w.delay->text(), QStringLiteral("0"));
        // A negative index keeps the tab.
        box.SetCurrentIndex(1);
        box.SetCurrentIndex(-1);
        QCOMPARE(box.findChild<QStackedWidget*>()->currentIndex(), 1);
        QCOMPARE(spies.total(), 0);
    }

    void propertyMap_data()
    {
        QTest::addColumn<QVariantMap>("map");
        QTest::addColumn<QString>("ratioButton");
        QTest::addColumn<int>("channelIndex");
        QTest::addColumn<bool>("loadEnabled");
        // The rows fix the fallbacks: a missing or unknown ratio gives "Default Ratio", and a
        // missing channel, 4 or 9 gives index 0. Ids 0 to 3 give id plus one, so channel 1 selects
        // index 2. Loading a subtitle depends on is_video alone and is off when the key is
        // missing.
        QTest::newRow("empty") << QVariantMap() << "Default Ratio" << 0 << false;
        QTest::newRow("ratio 7") << QVariantMap{{"ratio", 7}, {"is_video", true}} << "Default Ratio" << 0 << true;
        QTest::newRow("ratio 1, left") << QVariantMap{{"ratio", 1}, {"channel", 0}} << "4:3" << 1 << false;
        QTest::newRow("16:9, right") << QVariantMap{{"ratio", 2}, {"channel", 1}} << "16:9" << 2 << false;
        QTest::newRow("1:1, mixed") << QVariantMap{{"ratio", 3}, {"channel", 2}} << "1:1" << 3 << false;
        QTest::newRow("stereo") << QVariantMap{{"channel", 3}} << "Default Ratio" << 4 << false;
        QTest::newRow("channel default") << QVariantMap{{"channel", 4}} << "Default Ratio" << 0 << false;
        QTest::newRow("channel 9") << QVariantMap{{"channel", 9}} << "Default Ratio" << 0 << false;
    }
    void propertyMap()
    {
        QFETCH(QVariantMap, map);
        QFETCH(QString, ratioButton);
        QFETCH(int, channelIndex);
        QFETCH(bool, loadEnabled);
        AVSettingBox box;
        SettingWidgets w(box);
        // The panel is filled with other values first. The "empty" row then proves that defaults
        // are restored: ratio 4, channel index 3 and an enabled "Load" all have to go back, which
        // a new panel could not show.
        box.SetPropertyMap({{"ratio", 4}, {"channel", 2}, {"is_video", true}});
        box.SetPropertyMap(map);
        QVERIFY(ButtonByText(&box, ratioButton)->isChecked());
        QCOMPARE(w.channel()->currentIndex(), channelIndex);
        QCOMPARE(w.load->isEnabled(), loadEnabled);
    }

    // The channel list puts "Default Channel" first; the ids put it last.
    void channelChoice_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("id");
        // Each row follows id = (index + 4) % 5: index 0 gives 4, index 1 gives 0 and index 4
        // gives 3.
        QTest::newRow("Default Channel") << 0 << 4;
        QTest::newRow("Left Channel") << 1 << 0;
        QTest::newRow("Right Channel") << 2 << 1;
        QTest::newRow("Mixed Channel") << 3 << 2;
        QTest::newRow("Stereo") << 4 << 3;
    }
    void channelChoice()
    {
        QFETCH(int, index);
        QFETCH(int, id);
        AVSettingBox box;
        SettingWidgets w(box);
        // A combo box reports nothing when its index is set to the current one. The start is
        // therefore always another entry: the row for index 0 begins at id 0, which is index 1,
        // and the others begin at id 4, which is index 0.
        box.SetPropertyMap({{"channel", index == 0 ? 0 : 4}});
        QSignalSpy channel(&box, SIGNAL(SignalAudioChannelChanged(int)));
        w.channel()->setCurrentIndex(index);
        QCOMPARE(channel.count(), 1);
        QCOMPARE(channel.at(0).at(0).toInt(), id);
        // Filling with that id shows the same entry again.
        box.SetPropertyMap({{"channel", id}});
        QCOMPARE(w.channel()->currentIndex(), index);
        // The count is still 1, so the second filling was silent and the spy has seen only the
        // choice made above.
        QCOMPARE(channel.count(), 1);
    }

    void ratioAndColour()
    {
        AVSettingBox box;
        SettingWidgets w(box);
        box.show();
        QSignalSpy ratio(&box, SIGNAL(SignalRatioChanged(int)));
        ButtonByText(&box, QStringLiteral("1:1"))->click();
        ButtonByText(&box, QStringLiteral("Default Ratio"))->click();
        QCOMPARE(ratio.count(), 2);
        // The reported numbers are the ids SetPropertyMap takes under "ratio": 3 for 1:1 and 0 for
        // the default.
        QCOMPARE(ratio.at(0).at(0).toInt(), 3);
        QCOMPARE(ratio.at(1).at(0).toInt(), 0);

        // A slider reports on release and on its reset, never while it moves.
        QSignalSpy brightness(&box, SIGNAL(SignalBrightnessChanged(int)));
        QSignalSpy saturation(&box, SIGNAL(SignalSaturationChanged(int)));
        QSlider* first = w.sliders.at(0);
        // Neither a programmatic value nor a key press goes through a slider release, so the count
        // stays 0. The key may move the value on from 35, which is why the later comparison asks
        // the slider for its value and does not expect a fixed number.
        first->setValue(35);
        QTest::keyClick(first, Qt::Key_Right);
        QCOMPARE(brightness.count(), 0);
        // Setting the slider down and up again makes Qt emit the pressed and released signals
        // without any mouse events, and the release is what the panel reports on.
        first->setSliderDown(true);
        first->setSliderDown(false);
        QCOMPARE(brightness.count(), 1);
        QCOMPARE(brightness.at(0).at(0).toInt(), first->value());
        // The slider is moved away from 0 first, so the reset has something to undo. Index 3 is
        // the saturation row in both lists; its reset must move the slider and report 0 exactly
        // once.
        w.sliders.at(3)->setValue(-60);
        box.findChildren<QPushButton*>(QStringLiteral("button_reset")).at(3)->click();
        QCOMPARE(saturation.count(), 1);
        QCOMPARE(saturation.at(0).at(0).toInt(), 0);
        QCOMPARE(w.sliders.at(3)->value(), 0);
    }

    // An empty title gets the built-in name with the id right after it; "None Track" is -1.
    void audioTracks()
    {
        AVSettingBox box;
        SettingWidgets w(box);
        // The three tracks cover a real title, an empty title and no title key at all; the last
        // two must be treated alike.
        box.SetInternalAudioTracks({QVariantMap{{"title", "Commentary"}, {"id", 1}},
                                    QVariantMap{{"title", ""}, {"id", 2}}, QVariantMap{{"id", 5}}},
                                   2);
        QCOMPARE(w.track()->count(), 4);
        QCOMPARE(w.track()->itemText(0), QStringLiteral("None Track"));
        QCOMPARE(w.track()->itemText(1), QStringLiteral("Commentary"));
        QCOMPARE(w.track()->itemText(2), QStringLiteral("Built-in audio track2"));
        // The number in a built-in name is the track's id, not its row: the entry at row 3 has id
        // 5 and is called "Built-in audio track5".
        QCOMPARE(w.track()->itemText(3), QStringLiteral("Built-in audio track5"));
        QCOMPARE(w.track()->currentIndex(), 2);
        QVERIFY(w.track()->isEnabled());

        QSignalSpy track(&box, SIGNAL(SignalAudioTrackChanged(int)));
        // Row 3 reports its id 5 and row 0 reports -1, so a receiver can tell "None Track" from a
        // real track.
        w.track()->setCurrentIndex(3);
        w.track()->setCurrentIndex(0);
        QCOMPARE(track.count(), 2);
        QCOMPARE(track.at(0).at(0).toInt(), 5);
        QCOMPARE(track.at(1).at(0).toInt(), -1);

        // Without tracks only "None Track" remains, and a list with nothing to choose is disabled.
        // The spy still holds the two earlier reports, so emptying the list emitted nothing.
        box.SetInternalAudioTracks({}, 0);
        QCOMPARE(w.track()->count(), 1);
        QVERIFY(!w.track()->isEnabled());
        QCOMPARE(track.count(), 2);

        // The built-in name follows the language at the next filling.
        QTranslator german;
        QVERIFY(german.load(QStringLiteral(":/res/conf/common/qm/main/German.qm")));
        QCoreApplication::installTranslator(&german);
        // No events are processed after the translator is installed, so the German text has to
        // come from this filling itself.
        box.SetInternalAudioTracks({QVariantMap{{"title", ""}, {"id", 3}}}, 0);
        QCOMPARE(w.track()->itemText(1), QCoreApplication::translate("MainTranslate", "Built-in audio track") + "3");
        // translate returns the source text when it finds no entry, in which case the comparison
        // above would hold without any translation. This line rules that out.
        QVERIFY(w.track()->itemText(1) != QStringLiteral("Built-in audio track3"));
        // The translator is installed for the whole application, and the tests that follow look
        // widgets up by their English texts.
        QCoreApplication::removeTranslator(&german);
    }

    // The subtitle list selects the file in use and drives the delay controls.
    void subtitles()
    {
        QTemporaryDir dir;
        QFile(ZvTest::Fixture("sub/clip.srt")).copy(dir.filePath("en.srt"));
        QFile(ZvTest::Fixture("sub/clip.ass")).copy(dir.filePath("de.ass"));
        AVSettingBox box;
        SettingWidgets w(box);
        box.SetPropertyMap({{"is_video", true}});
        // An empty current path means that no subtitle is in use: row 0 is selected, and the delay
        // controls are off because there is nothing to shift.
        box.SetInternalSubtitles(Subtitles(dir.path()), QString());
        QCOMPARE(w.subtitle()->currentIndex(), 0);
        QCOMPARE(w.subtitle()->itemText(0), QStringLiteral("None Subtitle"));
        QVERIFY(w.subtitle()->isEnabled());
        QVERIFY(w.delayDisabled());

        // The same file by another spelling of its path.
        box.SetInternalSubtitles(Subtitles(dir.path()), dir.path() + "/./de.ass");
        // The path with "/./" names the same file, so row 2 must be found; a plain comparison of
        // the two strings would fail and leave "None Subtitle" selected.
        QCOMPARE(w.subtitle()->currentIndex(), 2);
        QVERIFY(w.delayEnabled());

        QSignalSpy file(&box, SIGNAL(SignalSubtitleFileChanged(QString)));
        w.subtitle()->setCurrentIndex(1);
        QCOMPARE(file.count(), 1);
        QCOMPARE(file.at(0).at(0).toString(), dir.path() + "/en.srt");
        QVERIFY(w.delayEnabled());
        // "None Subtitle" reports an empty path, which tells the receiver to drop the file, and
        // the delay controls go off with it.
        w.subtitle()->setCurrentIndex(0);
        QCOMPARE(file.at(1).at(0).toString(), QString());
        QVERIFY(w.delayDisabled());

        box.SetInternalSubtitles({}, QString());
        QVERIFY(!w.subtitle()->isEnabled());
        QVERIFY(w.delayDisabled());
        // An audio file cannot take a subtitle file.
        box.SetPropertyMap({{"is_video", false}});
        QVERIFY(!w.load->isEnabled());
        // Still the two choices made by hand: neither emptying the list nor changing to an audio
        // file reported anything.
        QCOMPARE(file.count(), 2);
    }

    // Side-car files of one video differ at their ends: the closed list cuts a long name in the
    // middle, so each shows its own ending, and so does the open list.
    void subtitleNamesKeepTheirEnding_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::newRow("no style sheet") << QString();
        QTest::newRow("dark") << QStringLiteral("dark");
    }

    void subtitleNamesKeepTheirEnding()
    {
        QFETCH(QString, theme);
        if (!theme.isEmpty())
            qApp->setStyleSheet(ZvMultiSkin::BuildStyleSheet(theme));
        // The guard runs on every way out, including the early return of a failed check, so the
        // theme does not reach the next test.
        const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
        const QString dir = ZvTest::TempHome();
        QVariantList subtitles;
        // The three names share a long beginning and differ only in their endings, as side-car
        // files of one video do.
        for (const char* end : {".srt", ".chs.srt", ".ja.ass"}) {
            const QString name = QStringLiteral("My Show - 01 A Title Long Enough%1").arg(QLatin1String(end));
            subtitles << QVariantMap{{"title", name}, {"path", dir + QLatin1Char('/') + name}};
        }
        QList<QImage> shown;
        {
            AVSettingBox box;
            box.show();
            SettingWidgets w(box);
            box.SetPropertyMap({{"is_video", true}});
            box.SetInternalSubtitles(subtitles, QString());
            QComboBox* list = w.subtitle();
            // A precondition of the test: the first name must be wider than the closed list. If it
            // fitted, nothing would be cut, and the pictures would differ whatever the elide mode
            // was.
            QVERIFY(list->fontMetrics().horizontalAdvance(list->itemText(1)) > list->width());
            for (int i = 1; i <= 3; ++i) {
                // Choosing each entry in turn and grabbing the closed list gives one picture per
                // name, drawn with the style in force.
                list->setCurrentIndex(i);
                shown << list->grab().toImage();
            }
            QCOMPARE(list->view()->textElideMode(), Qt::ElideMiddle);
        }
        // Each pair is compared. A list that cut the names at the right would draw the same
        // beginning three times, and the pictures would be equal.
        QVERIFY(shown.at(0) != shown.at(1));
        QVERIFY(shown.at(0) != shown.at(2));
        QVERIFY(shown.at(1) != shown.at(2));
    }

    // The delay moves in tenths computed in single precision; the field shows one decimal and
    // can be filled with the delay in force for the file.
    void delaySteps()
    {
        AVSettingBox box;
        SettingWidgets w(box);
        box.SetPropertyMap({{"is_video", true}});
        // A subtitle must be selected before the steps, because the delay buttons are disabled
        // without one and click() does nothing on a disabled button.
        box.SetInternalSubtitles(Subtitles(ZvTest::TempHome()), ZvTest::TempHome() + "/en.srt");
        QSignalSpy delay(&box, SIGNAL(SignalSubtitleDelayChanged(qreal)));
        QCOMPARE(w.delay->text(), QStringLiteral("0"));
        float expected = 0.0f;
        const QStringList shown = {"0.1", "0.2", "0.3"};
        for (int i = 0; i < 3; ++i) {
            w.plus->click();
            // Each step starts from the text shown before it, not from a running sum. At i = 0,
            // value(-1) falls back to "0", which gives 0 + 0.1f; at i = 2 it is "0.2" read as
            // float plus 0.1f. Rounding errors therefore do not pile up over many clicks.
            expected = shown.value(i - 1, QStringLiteral("0")).toFloat() + 0.1f;
            QCOMPARE(w.delay->text(), shown.at(i));
            QCOMPARE(delay.at(i).at(0).toReal(), qreal(expected));
        }
        // 0.3f widened to qreal is not the same number as 0.3, and the difference exceeds what
        // QCOMPARE tolerates for doubles, so the expected value has to be written as a float.
        QCOMPARE(box.GetSubtitleDelay(), qreal(0.3f));
        w.delayReset->click();
        QCOMPARE(w.delay->text(), QStringLiteral("0"));
        QCOMPARE(delay.last().at(0).toReal(), 0.0);
        w.minus->click();
        w.minus->click();
        QCOMPARE(w.delay->text(), QStringLiteral("-0.2"));
        // Here a literal in double precision is compared with a delay computed in single
        // precision, so the check allows a small difference.
        QVERIFY(qAbs(delay.last().at(0).toReal() + 0.2) < 1e-6);

        // Filled with another file's delay: shown, nothing emitted, and the steps go on from it.
        const int before = delay.count();
        box.SetSubtitleDelay(1.5);
        QCOMPARE(w.delay->text(), QStringLiteral("1.5"));
        box.SetSubtitleDelay(-0.7);
        QCOMPARE(w.delay->text(), QStringLiteral("-0.7"));
        // A whole number keeps its decimal and reads "2.0", while a delay of zero reads just "0".
        // The step afterwards must go on from the filled value and give 2.1.
        box.SetSubtitleDelay(2.0);
        QCOMPARE(w.delay->text(), QStringLiteral("2.0"));
        QCOMPARE(delay.count(), before);
        w.plus->click();
        QCOMPARE(w.delay->text(), QStringLiteral("2.1"));
        // Single-precision numbers near 2 lie about 0.0000002 apart, so 2.1 is met only
        // approximately and the tolerance is wider than for -0.2.
        QVERIFY(qAbs(delay.last().at(0).toReal() - 2.1) < 1e-5);
        box.SetSubtitleDelay(0.0);
        QCOMPARE(w.delay->text(), QStringLiteral("0"));
        QCOMPARE(box.GetSubtitleDelay(), 0.0);
    }

    // "Load" closes the panel and hands the window under it to the receiver, for its file
    // dialog; the panel stays closed when the receiver is done.
    void loadClosesThePanel()
    {
        QWidget host;
        host.resize(400, 300);
        host.show();
        // Created on the heap with the host as parent, which deletes it at the end of the test.
        // The host is also the window the signal is expected to hand over.
        auto* box = new AVSettingBox(&host);
        SettingWidgets w(*box);
        box->SetPropertyMap({{"is_video", true}});
        box->show();
        QVERIFY(box->isVisible());
        // Both variables start with the values that fail the test, so a signal that does not
        // arrive cannot pass as success.
        QWidget* given = nullptr;
        bool visibleMeanwhile = true;
        // The connection is direct, so the lambda runs inside the emission and records the panel's
        // state at the very moment the receiver would open its dialog.
        connect(box, &AVSettingBox::SignalLoadSubtitle, this, [&](QWidget* parent) {
            given = parent;
            visibleMeanwhile = box->isVisible();
        });
        w.load->click();
        QCOMPARE(given, &host);
        QVERIFY(!visibleMeanwhile);
        QVERIFY(!box->isVisible());
        // Lets posted events run, so a show that was only put off until later would be noticed as
        // well.
        QCoreApplication::processEvents();
        QVERIFY(!box->isVisible());
    }

    void settingsLanguage()
    {
        AVSettingBox box;
        // Taken while the panel is still in English, since the lookup goes by English texts. The
        // pointers stay usable after the language change.
        SettingWidgets w(box);
        QTranslator german;
        QVERIFY(german.load(QStringLiteral(":/res/conf/common/qm/main/German.qm")));
        QCoreApplication::installTranslator(&german);
        // QApplication passes a language change on to the windows as posted events, so the panel
        // renames its texts only when the event loop gets a turn.
        QCoreApplication::processEvents();
        QVERIFY(LabelByText(&box, QStringLiteral("Seitenverhältnis")));
        QVERIFY(ButtonByText(&box, QStringLiteral("Laden")));
        QCOMPARE(w.channel()->itemText(1), QStringLiteral("Linker Kanal"));
        // Five entries after the change show that the list was renamed in place or rebuilt, not
        // extended by a second set of names.
        QCOMPARE(w.channel()->count(), 5);
        QCoreApplication::removeTranslator(&german);
        QCoreApplication::processEvents();
        QVERIFY(LabelByText(&box, QStringLiteral("Aspect Ratio")));
    }

    // Every text of the pop-ups and the dialog has a translation in each language.
    void everyTextTranslated()
    {
        // The texts are the lookup keys, so they must match the source strings letter for letter.
        // A text changed in a pop-up has to be changed here and in each language file too.
        const char* texts[] = {"Display", "Sound", "Aspect Ratio", "Default Ratio", "Fit to Window", "Rotate Video",
                               "Rotate Left", "Rotate Right", "Reset", "Display Color", "Brightness", "Hue",
                               "Saturation", "Audio Channel", "Default Channel", "Left Channel", "Right Channel",
                               "Mixed Channel", "Audio Track", "None Track", "Built-in audio track",
                               "Subtitle Track", "Load", "Subtitle Track Synchronization", "None Subtitle",
                               "Easily trim media", "Convert media formats", "Crop videos freely",
                               "Create GIFs quickly", "Reduce media size", "Remove background noise", "Properties",
                               "Duration", "Path", "Video Information", "Video Bitrate", "Frame Rate",
                               "Display Ratio", "Video Resolution", "Audio Information", "Audio Bitrate",
                               "Channels", "Sample Rate"};
        for (const char* language :
             {"German", "French", "ChineseTW", "Japanese", "Spanish", "Korean", "Polish", "Portuguese", "Chinese"}) {
            QTranslator translator;
            QVERIFY(translator.load(QStringLiteral(":/res/conf/common/qm/main/%1.qm").arg(language)));
            // The translator is asked directly and not installed. It returns an empty string for a
            // missing entry, whereas QCoreApplication::translate would return the source text and
            // hide the gap.
            for (const char* text : texts)
                QVERIFY2(!translator.translate("MainTranslate", text).isEmpty(),
                         qPrintable(QStringLiteral("%1: %2").arg(language, text)));
        }
    }

    void speedChoice_data()
    {
        QTest::addColumn<int>("speed");
        QTest::addColumn<QString>("checked");
        QTest::newRow("50") << 50 << "0.5x";
        QTest::newRow("75") << 75 << "0.75x";
        QTest::newRow("125") << 125 << "1.25x";
        QTest::newRow("400") << 400 << "4.0x";
        // No button stands for 500 or 0, so both fall back to "1.0x" and the panel does not end up
        // without a choice.
        QTest::newRow("500") << 500 << "1.0x";
        QTest::newRow("0") << 0 << "1.0x";
    }
    void speedChoice()
    {
        QFETCH(int, speed);
        QFETCH(QString, checked);
        AVSpeedBox box;
        QVERIFY(box.windowFlags().testFlag(Qt::Popup));
        const QList<QPushButton*> buttons = box.findChildren<QPushButton*>(QStringLiteral("button_chk"));
        QCOMPARE(buttons.size(), 8);
        QSignalSpy changed(&box, SIGNAL(SignalSpeedChanged(int)));
        // The tested speed is set on top of an earlier one, as happens when the panel is used
        // again.
        box.SetPlaySpeed(300);
        box.SetPlaySpeed(speed);
        // All eight buttons are compared with the expected text, which shows that the right one is
        // checked and that no other is.
        for (QPushButton* button : buttons)
            QCOMPARE(button->isChecked(), button->text() == checked);
        QCOMPARE(changed.count(), 0);
    }

    // A click closes the panel before the surface hears of the speed; the checked speed
    // reports again.
    void speedClick()
    {
        AVSpeedBox box;
        box.SetPlaySpeed(100);
        box.show();
        QList<int> heard;
        // Starts as true so that only a signal sent after the panel has closed can turn it to
        // false.
        bool visibleAtSignal = true;
        connect(&box, &AVSpeedBox::SignalSpeedChanged, this, [&](int v) {
            heard << v;
            visibleAtSignal = box.isVisible();
        });
        ButtonByText(&box, QStringLiteral("1.25x"))->click();
        QCOMPARE(heard, QList<int>({125}));
        QVERIFY(!visibleAtSignal);
        QVERIFY(ButtonByText(&box, QStringLiteral("1.25x"))->isChecked());
        box.show();
        // The button is already checked from the first click, so its state does not change. A
        // second 125 shows that the report follows the click and not a change of the checked
        // state.
        ButtonByText(&box, QStringLiteral("1.25x"))->click();
        QCOMPARE(heard, QList<int>({125, 125}));
    }

    void toolTitles_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("title");
        QTest::newRow("trim") << 0 << "Media Trimmer";
        QTest::newRow("convert") << 1 << "Media Converter";
        QTest::newRow("crop") << 2 << "Video Cropper";
        QTest::newRow("gif") << 3 << "GIF Maker";
        QTest::newRow("compress") << 4 << "Media Compressor";
        QTest::newRow("denoise") << 5 << "Noise Remover";
        // Numbers on both sides of the valid range 0 to 5 must give an empty title.
        QTest::newRow("6") << 6 << "";
        QTest::newRow("-1") << -1 << "";
    }
    void toolTitles()
    {
        QFETCH(int, id);
        QFETCH(QString, title);
        QCOMPARE(AVToolBox::GetToolTitle(AVToolBox::ToolID(id)), title);
    }

    void toolClick()
    {
        AVToolBox box;
        QVERIFY(box.windowFlags().testFlag(Qt::Popup));
        const QList<CToolButton*> buttons = box.findChildren<CToolButton*>();
        QCOMPARE(buttons.size(), 6);
        // Listed in the order of the ids 0 to 5. The loop below uses one index for button, picture
        // and title, so a new tool needs its picture at the place of its id.
        const char* pictures[] = {"tool_edit", "tool_decode", "tool_crop", "tool_gif", "tool_compress", "tool_denoise"};
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(buttons.at(i)->objectName(), QStringLiteral("button_tool"));
            QCOMPARE(buttons.at(i)->iconLabel()->objectName(), QLatin1String(pictures[i]));
            QCOMPARE(buttons.at(i)->titleLabel()->text(), AVToolBox::GetToolTitle(AVToolBox::ToolID(i)));
        }
        QCOMPARE(Shown(buttons.at(0)->descriptionLabel()->text()), QStringLiteral("Easily trim media"));
        // Gives the panel its proper size before it is shown, so the buttons are laid out and the
        // picture's centre, used for the click, is a real position.
        box.adjustSize();
        box.show();
        QList<int> heard;
        bool visibleAtSignal = true;
        connect(&box, &AVToolBox::SignalToolClicked, this, [&](int id) {
            heard << id;
            visibleAtSignal = box.isVisible();
        });
        // A click on the picture or the text is the button's click.
        QTest::mouseClick(buttons.at(3), Qt::LeftButton, Qt::NoModifier,
                          buttons.at(3)->iconLabel()->geometry().center());
        QCOMPARE(heard, QList<int>({3}));
        QVERIFY(!visibleAtSignal);
        // A call without a button must be ignored: the list of heard ids stays as it was.
        box.SlotToolClicked(nullptr);
        QCOMPARE(heard, QList<int>({3}));

        QTranslator german;
        QVERIFY(german.load(QStringLiteral(":/res/conf/common/qm/main/German.qm")));
        QCoreApplication::installTranslator(&german);
        QCoreApplication::processEvents();
        QCOMPARE(Shown(buttons.at(5)->descriptionLabel()->text()), QStringLiteral("Hintergrundrauschen entfernen"));
        QCOMPARE(buttons.at(5)->titleLabel()->text(), AVToolBox::GetToolTitle(AVToolBox::kTool_Denoise));
        // The title compared above comes from the same function on both sides, so this check makes
        // sure that it really is a translation and not the English text.
        QVERIFY(AVToolBox::GetToolTitle(AVToolBox::kTool_Denoise) != QStringLiteral("Noise Remover"));
        QCoreApplication::removeTranslator(&german);
    }

    // Texts that look like markup are shown as they are.
    void toolTextLiteral_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("description");
        QTest::newRow("ampersand") << "Trim & Cut" << "Cut & keep";
        QTest::newRow("tags") << "<b>Big</b>" << "Crop <i>freely</i> & fast";
        // Each row holds text that rich-text rendering would alter: parsed as markup, "A &amp; B"
        // would appear as "A & B".
        QTest::newRow("entity") << "A &amp; B" << "Less &lt; more";
    }
    void toolTextLiteral()
    {
        QFETCH(QString, title);
        QFETCH(QString, description);
        CToolButton button(QStringLiteral("tool_gif"));
        button.SetButtonText(title, description);
        // The title is judged by what its label shows in its own format, so plain text and escaped
        // rich text would both pass. The description is held to more: plain format and the text
        // unchanged.
        QCOMPARE(Shown(button.titleLabel()->text(), button.titleLabel()->textFormat()), title);
        QCOMPARE(button.descriptionLabel()->textFormat(), Qt::PlainText);
        QCOMPARE(button.descriptionLabel()->text(), description);
        // The description label lets mouse events through, so a click on the text reaches the
        // button underneath.
        QVERIFY(button.descriptionLabel()->testAttribute(Qt::WA_TransparentForMouseEvents));
    }

    // The properties of real files, the facts read by a real engine; a name and path with
    // markup characters are shown literally.
    void infoBoxRealFile_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("video");
        QTest::newRow("video") << "clip.mp4" << "<b>Clip<b> & co.mp4" << true;
        QTest::newRow("audio") << "audio.mp3" << "Song <1>.mp3" << false;
    }
    void infoBoxRealFile()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, name);
        QFETCH(bool, video);
        QTemporaryDir dir;
        // The copy gets the awkward name on disk, so the markup characters come back through the
        // engine's own facts and are not just typed into a map.
        const QString path = dir.filePath(name);
        QVERIFY(QFile::copy(ZvTest::Fixture(fixture), path));

        QWidget host;
        // Declared after the host, so the engine is destroyed before the widget it was initialised
        // with.
        QtAVMedia engine;
        engine.InitMedia(&host, 0, false, 0);
        // The spy is connected before playback begins; otherwise a quick start could be missed and
        // the wait would run into its limit.
        QSignalSpy started(&engine, SIGNAL(SignalMediaStarted()));
        engine.PlayMediaFile(path, {{"is_video", video}});
        QVERIFY(started.wait(kWait));
        // Read after the start and before the stop, while the file is open in the engine.
        const QVariantMap info = engine.getMediaInfoMap();
        engine.StopMediaPlay();
        QCOMPARE(info.value("file_path").toString(), QFileInfo(path).absoluteFilePath());

        QStringList revealed;
        // Takes the place of the real reveal action, so the test records the path and no file
        // manager is opened.
        AVInfoBox::SetRevealer([&](const QString& p) { revealed << p; });
        AVInfoBox box(nullptr, info);
        box.show();
        QVERIFY(LabelByText(&box, QStringLiteral("Video Information")));
        QVERIFY(LabelByText(&box, QStringLiteral("Audio Information")));

        auto* nameLabel = box.findChild<ZvWidgets::ZvElidedLabel*>();
        QCOMPARE(nameLabel->text(), name);
        QCOMPARE(nameLabel->textFormat(), Qt::PlainText);
        QCOMPARE(Shown(nameLabel->toolTip()), name);

        QLabel* pathLabel = nullptr;
        // Only the path label is rich text, because it carries a link; the name label has just
        // been shown to be plain.
        for (QLabel* label : box.findChildren<QLabel*>())
            if (label->textFormat() == Qt::RichText)
                pathLabel = label;
        QVERIFY(pathLabel);
        QCOMPARE(Shown(pathLabel->toolTip()), path);
        // The label shows the path cut in the middle to 250 pixels. The expected text is worked
        // out with the label's own font, so the check does not depend on the fonts of the machine.
        QCOMPARE(Shown(pathLabel->text(), Qt::RichText),
                 QFontMetrics(pathLabel->font()).elidedText(path, Qt::ElideMiddle, 250));
        // Emitting the link's signal by name stands for a click on it, without having to find the
        // link's position. The full path must be revealed, not the shortened one on show, and the
        // dialog stays open.
        QMetaObject::invokeMethod(pathLabel, "linkActivated", Q_ARG(QString, QStringLiteral("reveal")));
        QCOMPARE(revealed, QStringList({path}));
        QVERIFY(box.isVisible());

        // Every other value is plain text, straight from the map.
        QVERIFY(LabelByText(&box, ZvUtils::ZvFilePath::FormatFileSize(QFileInfo(path).size())));
        QVERIFY(LabelByText(&box, ZvUtils::ZvFilePath::FormatTimeDuration(info.value("duration").toInt())));
        QVERIFY(LabelByText(&box, info.value("audio_sample_rate").toString()));
        // A file without a known audio bit rate has no such key in the map, and the dialog shows
        // "-" in its place. The default given here follows the same rule.
        QVERIFY(LabelByText(&box, info.value("audio_bit_rate", "-").toString()));
        if (video) {
            QVERIFY(LabelByText(&box, QStringLiteral("320x240")));
            QVERIFY(LabelByText(&box, info.value("video_codec").toString()));
        } else {
            QVERIFY(!info.contains("video_bit_rate"));
            QVERIFY(LabelByText(&box, QStringLiteral("-")));
        }
        // The revealer belongs to the class, not to the dialog, and refers to the local list, so
        // it is taken back before the list goes out of scope.
        AVInfoBox::SetRevealer({});
    }

    // A network location is shown as text: no link, nothing to reveal.
    void infoBoxNetworkLocation()
    {
        QVariantMap info;
        const QString url = QStringLiteral("http://127.0.0.1:8/live/<b>stream</b>.m3u8?token=a&b=c");
        // The address must come through unchanged: it is not turned into a local absolute path,
        // and its tags and ampersand are kept.
        MediaInfoText::AddFileFacts(info, url);
        QCOMPARE(info.value("file_path").toString(), url);
        AVInfoBox box(nullptr, info);
        for (QLabel* label : box.findChildren<QLabel*>()) {
            QVERIFY(label->textFormat() != Qt::RichText);
            QVERIFY(!label->text().contains(QLatin1String("<a")));
        }
        QLabel* pathLabel = nullptr;
        // There is no rich-text label to go by here, so the path label is recognised by its
        // tooltip, which holds the whole address.
        for (QLabel* label : box.findChildren<QLabel*>())
            if (Shown(label->toolTip()) == url)
                pathLabel = label;
        QVERIFY(pathLabel);
        QCOMPARE(pathLabel->textFormat(), Qt::PlainText);
        QCOMPARE(pathLabel->text(), QFontMetrics(pathLabel->font()).elidedText(url, Qt::ElideMiddle, 250));

        // An empty map shows empty values and zero size and duration.
        AVInfoBox empty(nullptr);
        QVERIFY(LabelByText(&empty, QStringLiteral("0.00 B")));
        QVERIFY(LabelByText(&empty, QStringLiteral("00:00:00")));
        QCOMPARE(empty.findChildren<QLabel*>(QStringLiteral("label_line")).size() >= 2, true);
    }

    // The dark theme's rules for the pop-ups parse and their pictures load.
    void darkTheme()
    {
        const QString sheet = ZvMultiSkin::BuildStyleSheet(QStringLiteral("dark"));
        QVERIFY(sheet.contains(QLatin1String("AVSettingBox")));
        for (const char* picture : {"tool_edit", "tool_decode", "tool_crop", "tool_gif", "tool_compress",
                                    "tool_denoise", "button_reset", "button_reset_hover", "arrow_down"}) {
            // An image that is missing from the resources or cannot be decoded gives a null
            // QImage, and the message names the path at fault.
            const QString path = QStringLiteral(":/res/skin/dark/resources/main/popup/%1.png").arg(picture);
            QVERIFY2(!QImage(path).isNull(), qPrintable(path));
        }
        g_messages.clear();
        // Installed before the sheet is applied, because Qt reports style sheet problems as
        // warnings through the message handler and not as a return value.
        QtMessageHandler previous = qInstallMessageHandler(CollectMessages);
        qApp->setStyleSheet(sheet);
        {
            AVSettingBox settings;
            AVSpeedBox speed;
            AVToolBox tools;
            AVInfoBox info(nullptr, {{"file_path", ZvTest::Fixture("clip.mp4")}});
            // Qt applies rules and loads pictures only when a widget is polished or painted.
            // Polishing every child and grabbing each window forces both, so a bad rule is
            // reported now. The list names QWidget* because the four windows have different types.
            for (QWidget* top : std::initializer_list<QWidget*>{&settings, &speed, &tools, &info}) {
                top->show();
                for (QWidget* w : top->findChildren<QWidget*>())
                    w->ensurePolished();
                top->grab();
            }
        }
        qApp->setStyleSheet(QString());
        // The old handler is put back before the check below, which returns from the test when it
        // fails.
        qInstallMessageHandler(previous);
        // Only messages that speak of style sheets, parsing or images count, so unrelated output
        // does not fail the test. The failure text still shows everything that was collected.
        QVERIFY2(g_messages.filter(QRegularExpression(QStringLiteral("(?i)style ?sheet|parse|qss|image"))).isEmpty(),
                 qPrintable(g_messages.join(QLatin1Char('\n'))));
    }

    // The colour rows' reset buttons show their picture in both themes (a 24-pixel button
    // keeps no room for it under the common button padding unless its rule clears that).
    void resetButtonsShowPicture_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::newRow("dark") << "dark";
        QTest::newRow("light") << "light";
    }
    void resetButtonsShowPicture()
    {
        QFETCH(QString, theme);
        qApp->setStyleSheet(ZvMultiSkin::BuildStyleSheet(theme));
        auto restore = qScopeGuard([] { qApp->setStyleSheet(QString()); });
        AVSettingBox settings;
        settings.show();
        const QList<QPushButton*> resets = settings.findChildren<QPushButton*>(QStringLiteral("button_reset"));
        QCOMPARE(resets.size(), 4);
        for (QPushButton* reset : resets) {
            const QImage shot = reset->grab().toImage();
            // The corner pixel is taken as the button's background, against which all other pixels
            // are measured.
            const QColor back = shot.pixelColor(0, 0);
            int drawn = 0;
            for (int y = 0; y < shot.height(); ++y) {
                for (int x = 0; x < shot.width(); ++x) {
                    const QColor c = shot.pixelColor(x, y);
                    // The whole sum is compared with 90 and adds 1 or 0. A pixel that is 30 off in
                    // red, green and blue gives 90 and does not count; 31 in each gives 93 and
                    // does. Faint edges are left out this way.
                    drawn += qAbs(c.red() - back.red()) + qAbs(c.green() - back.green())
                                 + qAbs(c.blue() - back.blue()) + qAbs(c.alpha() - back.alpha()) > 90 ? 1 : 0;
                }
            }
            // At least 20 clearly different pixels are required, so a button with just a few stray
            // ones does not pass as showing its picture.
            QVERIFY2(drawn >= 20, qPrintable(QString::number(drawn)));
        }
    }

    // A question box has the grey of every other dialog (the URL dialog's), not black.
    void questionBoxHasDialogGrey()
    {
        ZvMultiSkin skin;
        skin.LoadQssFile(QStringLiteral("dark"));
        auto restore = qScopeGuard([] { qApp->setStyleSheet(QString()); });
        ZvWidgets::ZvMessageBox question(false, nullptr, QStringLiteral("Player"),
                                         QStringLiteral("Are you sure you want to clear the playlist?"), QString(),
                                         QStringLiteral("Cancel"), QString(), QStringLiteral("OK"),
                                         ZvWidgets::ZvMessageBox::Icon_Ask);
        AVUrlBox url(nullptr);
        question.show();
        url.show();
        const QImage questionShot = question.grab().toImage();
        const QImage urlShot = url.grab().toImage();
        // Taken a few pixels inside the lower left corner, where the dialog's own background
        // shows.
        const QColor grey = urlShot.pixelColor(4, urlShot.height() - 4);
        // The reference colour is pinned first. Without this, two dialogs that were both black
        // would agree with each other and pass.
        QCOMPARE(grey, QColor(QStringLiteral("#212429")));
        QCOMPARE(questionShot.pixelColor(4, questionShot.height() - 4), grey);
        // A second spot, at half height near the right edge, shows that the grey covers the box
        // and not just its bottom strip.
        QCOMPARE(questionShot.pixelColor(questionShot.width() - 4, questionShot.height() / 2), grey);
    }

    // A field's placeholder is drawn dimmer than typed text, so an empty field does not look
    // filled in.
    void placeholderDimmerThanText_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::newRow("dark") << "dark";
        QTest::newRow("light") << "light";
    }
    void placeholderDimmerThanText()
    {
        QFETCH(QString, theme);
        ZvMultiSkin skin;
        skin.LoadQssFile(theme);
        auto restore = qScopeGuard([] { qApp->setStyleSheet(QString()); });
        AVUrlBox box(nullptr);
        box.show();
        auto* edit = box.findChild<QLineEdit*>();
        QVERIFY(edit);
        // Without focus no text cursor is drawn, which would otherwise add to the ink.
        edit->clearFocus();
        // The same words serve as placeholder and as typed text, so the letter shapes are
        // identical and only the colour can make the sums differ.
        const QString words = edit->placeholderText();
        QVERIFY(!words.isEmpty());
        // The ink of the text: how far the pixels of the text's area lie from the field's
        // background, summed (the frame and the clear button are left out).
        auto ink = [](const QImage& shot) {
            // The background is read 60 pixels from the right edge at half height; the words must
            // end before that point for it to be plain background.
            const QColor back = shot.pixelColor(shot.width() - 60, shot.height() / 2);
            qint64 sum = 0;
            // Only the middle half of the height is summed, from 4 pixels after the left edge to
            // 40 before the right.
            for (int y = shot.height() / 4; y < shot.height() * 3 / 4; ++y) {
                for (int x = 4; x < shot.width() - 40; ++x) {
                    const QColor c = shot.pixelColor(x, y);
                    sum += qAbs(c.red() - back.red()) + qAbs(c.green() - back.green()) + qAbs(c.blue() - back.blue());
                }
            }
            return sum;
        };
        const qint64 hint = ink(edit->grab().toImage());
        edit->setText(words);
        const qint64 typed = ink(edit->grab().toImage());
        // The placeholder must have some ink and less than three quarters of the typed text's,
        // worked out in whole numbers: with 10000 for typed text, 7499 passes and 7500 does not.
        QVERIFY2(hint > 0 && hint * 4 < typed * 3, qPrintable(QStringLiteral("%1 %2").arg(hint).arg(typed)));
    }

    void placementClamp_data()
    {
        QTest::addColumn<QPoint>("wanted");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QPoint>("placed");
        const QRect area(0, 0, 800, 600);
        QTest::newRow("inside") << QPoint(100, 100) << QSize(200, 300) << area << QPoint(100, 100);
        QTest::newRow("above the top") << QPoint(300, -250) << QSize(96, 330) << area << QPoint(300, 0);
        QTest::newRow("left of the screen") << QPoint(-40, 200) << QSize(100, 100) << area << QPoint(0, 200);
        // The right edge would be 760 + 100 = 860, which is past 800, so x becomes 800 - 100 = 700
        // while y stays. The row after it does the same downwards: 600 - 108 = 492.
        QTest::newRow("past the right") << QPoint(760, 10) << QSize(100, 100) << area << QPoint(700, 10);
        QTest::newRow("past the bottom") << QPoint(10, 590) << QSize(200, 108) << area << QPoint(10, 492);
        QTest::newRow("exactly fits") << QPoint(600, 400) << QSize(200, 200) << area << QPoint(600, 400);
        // Moving back from the right gives 800 - 900 = -100, and the left edge then takes
        // precedence and gives 0. A pop-up that is too large keeps its top left corner in view.
        QTest::newRow("larger than the area") << QPoint(50, 50) << QSize(900, 700) << area << QPoint(0, 0);
        // The area need not start at 0: its right end is 1024 + 1280 = 2304, so x becomes 2304 -
        // 200 = 2104, and y goes from -20 to 0.
        QTest::newRow("second screen") << QPoint(2250, -20) << QSize(200, 100) << QRect(1024, 0, 1280, 1024)
                                       << QPoint(2104, 0);
    }
    void placementClamp()
    {
        QFETCH(QPoint, wanted);
        QFETCH(QSize, size);
        QFETCH(QRect, area);
        QFETCH(QPoint, placed);
        QCOMPARE(AVPopupPlacement::Clamp(wanted, size, area), placed);
    }

    // A pop-up asked to open beyond an edge of the screen opens inside it, at its own size.
    void placementOnScreen()
    {
        // The available area leaves out space the desktop reserves, such as a task bar, so the
        // expected positions are taken from it and not from the full screen.
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget host;
        host.resize(300, 200);
        host.move(available.topLeft());
        host.show();
        auto* speed = new AVSpeedBox(&host);
        // Placed before it is shown, whereas the settings panel below is moved while it is already
        // visible; both orders have to work.
        AVPopupPlacement::MoveOnScreen(speed, QPoint(available.left() - 16, available.top() - 338), &host);
        speed->show();
        QVERIFY(available.contains(speed->frameGeometry()));
        QCOMPARE(speed->pos(), available.topLeft());
        // The panel was moved and not squeezed: it still has the size its layout asks for.
        QCOMPARE(speed->size(), speed->sizeHint());

        auto* settings = new AVSettingBox(&host);
        settings->show();
        // Only about ten pixels of the panel would fit to the right of this point and below it, so
        // it has to move back on both axes until its lower right corner meets that of the area.
        const QPoint wanted(available.right() - 10, available.bottom() - 10);
        AVPopupPlacement::MoveOnScreen(settings, wanted, &host);
        QVERIFY(available.contains(settings->frameGeometry()));
        QCOMPARE(settings->frameGeometry().bottomRight(), available.bottomRight());

        // The hover preview's spot, a point and a size only.
        const QPoint preview = AVPopupPlacement::OnScreen(QPoint(available.left() - 100, available.top() - 108),
                                                          QSize(200, 108), &host);
        // OnScreen moves no widget; it returns the corrected point for a given size. The same rule
        // applies, so a spot beyond the upper left ends at the area's corner.
        QCOMPARE(preview, available.topLeft());
    }
};

// The test class with Q_OBJECT is defined in this source file and not in a header, so the moc
// output has to be included after it.
ZV_TEST_MAIN(TestAVPopups)
#include "tst_avpopups.moc"
