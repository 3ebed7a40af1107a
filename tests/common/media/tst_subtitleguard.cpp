// What a subtitle file may hold before the engines draw it: a table of hostile files made here
// (huge scale, font size, borders and shadows, a 10 MB line, 100,000 cues, deep override
// nesting, invalid UTF-8, NUL bytes, crowds of cues at once) made harmless or refused, and
// ordinary files passed on unchanged.
#include "SubtitleGuard.h"
#include "SubtitleTestUtil.h"
#include "TestSupport.h"

#include <QRegularExpression>
#include <QTest>
#include <QTextCodec>

#include <algorithm>

namespace {

using SubtitleTest::kAssHead;

QByteArray AssEvents(int count, const QByteArray& text, bool together = true)
{
    QByteArray out = kAssHead;
    for (int i = 0; i < count; ++i) {
        const int start = together ? 0 : i;
        out += "Dialogue: 0,0:00:" + QByteArray::number(start).rightJustified(2, '0') + ".00,0:00:"
            + QByteArray::number(start + 10).rightJustified(2, '0') + ".00,Default,,0,0,0,," + text + "\n";
    }
    return out;
}

QByteArray SrtTime(int ms)
{
    return QString::asprintf("%02d:%02d:%02d,%03d", ms / 3600000, ms / 60000 % 60, ms / 1000 % 60, ms % 1000)
        .toLatin1();
}

QByteArray SrtCue(int number, int fromMs, int toMs, const QByteArray& text)
{
    return QByteArray::number(number) + "\n" + SrtTime(fromMs) + " --> " + SrtTime(toMs) + "\n" + text + "\n\n";
}

QByteArray SrtCues(int count, int stepMs, int lengthMs, const QByteArray& text)
{
    QByteArray out;
    out.reserve(count * (text.size() + 40));
    for (int i = 0; i < count; ++i)
        out += SrtCue(i + 1, i * stepMs, i * stepMs + lengthMs, text);
    return out;
}

// The largest value of an override tag in the text (-1 when it does not appear).
double LargestTag(const QString& text, const QString& tag)
{
    double most = -1;
    const QRegularExpression re(QStringLiteral("\\\\%1(-?[0-9.]+)").arg(tag));
    auto it = re.globalMatch(text);
    while (it.hasNext())
        most = std::max(most, std::abs(it.next().captured(1).toDouble()));
    return most;
}

// Cues of an SRT text shown at the moment ms.
int SrtShownAt(const QString& text, int ms)
{
    int shown = 0;
    const QRegularExpression re(QStringLiteral("(\\d+):(\\d+):(\\d+),(\\d+) --> (\\d+):(\\d+):(\\d+),(\\d+)"));
    auto it = re.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        const auto at = [&](int k) {
            return ((m.captured(k).toInt() * 60 + m.captured(k + 1).toInt()) * 60 + m.captured(k + 2).toInt()) * 1000
                + m.captured(k + 3).toInt();
        };
        shown += at(1) <= ms && ms < at(5) ? 1 : 0;
    }
    return shown;
}

bool ValidUtf8(const QByteArray& bytes)
{
    QTextCodec::ConverterState state;
    QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
    return state.invalidChars == 0;
}

} // namespace

class TestSubtitleGuard : public QObject
{
    Q_OBJECT

private slots:
    void hostile_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("mustKeep"); // text that is still shown

        QTest::newRow("scale tags") << AssEvents(20, "{\\fscx99999\\fscy99999}x") << "ass" << "x";
        QTest::newRow("scale with font size") << AssEvents(20, "{\\fs280\\fscx400\\fscy400}wide") << "ass" << "w";
        QTest::newRow("huge font size") << AssEvents(20, "{\\fs99999}ok") << "ass" << "ok";
        QTest::newRow("borders, shadows and blur")
            << AssEvents(20, "{\\bord99999\\xbord99999\\ybord99999\\shad99999\\xshad-99999\\yshad99999"
                             "\\blur99999\\be99999\\fax99999\\fsp99999}edge")
            << "ass" << "edge";
        QByteArray styled = AssEvents(5, "ok");
        styled.replace(",20,&H00FFFFFF", ",99999,&H00FFFFFF").replace("100,100,0,0,1,2,1", "99999,99999,0,0,1,99999,99999");
        QTest::newRow("huge style") << styled << "ass" << "ok";
        QTest::newRow("long line at the largest size") << AssEvents(20, "{\\q2\\fs288}" + QByteArray(400, 'm')) << "ass" << "mm";
        QTest::newRow("big drawing") << AssEvents(5, "{\\p1\\fscx5000\\fscy5000}m 0 0 l 100 0 100 100 0 100") << "ass" << "";
        QTest::newRow("turned long line") << AssEvents(5, "{\\frz45\\q2}" + QByteArray(450, 'z')) << "ass" << "zzz";
        QTest::newRow("10 MB line") << SrtCue(1, 0, 10000, QByteArray(10 * 1024 * 1024, 'a')) << "srt" << "aaa";
        QTest::newRow("10 MB line of tags") << SrtCue(1, 0, 10000, QByteArray("{\\fs99}").repeated(1400000)) << "srt" << "";
        QTest::newRow("deep override nesting")
            << AssEvents(3, "{" + QByteArray("\\t(").repeated(2000) + QByteArray(")").repeated(2000) + "}deep")
            << "ass" << "deep";
        QTest::newRow("invalid UTF-8") << SrtCue(1, 0, 5000, "ok \xff\xfe\xc3\x28 \xed\xa0\x80 end") << "srt" << "end";
        QTest::newRow("NUL bytes") << SrtCue(1, 0, 5000, QByteArray("nul\0here", 8)) << "srt" << "here";
        QTest::newRow("font size in markup") << SrtCue(1, 0, 5000, "<font size=\"99999\">loud</font>") << "srt" << "loud";
        QTest::newRow("crowd at once") << SrtCues(500, 0, 10000, "crowd") << "srt" << "crowd";
        QTest::newRow("many lines in a cue") << SrtCue(1, 0, 5000, QByteArray("line\n").repeated(5000) + "last") << "srt" << "line";
        QTest::newRow("events of one frame") << AssEvents(500, "{\\an5}crowd") << "ass" << "crowd";
        QByteArray styles = AssEvents(1, "styles");
        const int at = styles.indexOf("Style: Default");
        styles.insert(at, QByteArray("Style: S,sans-serif,20,&H0,&H0,&H0,&H0,0,0,0,0,100,100,0,0,1,2,1,2,10,10,10,1\n").repeated(50000));
        QTest::newRow("thousands of styles") << styles << "ass" << "styles";
    }

    // Whatever the file holds, what the engines get stays within what can be seen.
    void hostile()
    {
        QFETCH(QByteArray, input);
        QFETCH(QString, suffix);
        QFETCH(QString, mustKeep);
        QString reason;
        const QByteArray out = SubtitleGuard::Sanitise(input, suffix, &reason);
        QVERIFY2(reason.isEmpty(), qPrintable(reason));
        QVERIFY(!out.isEmpty());
        QVERIFY(ValidUtf8(out));
        QVERIFY(!out.contains('\0'));
        QVERIFY(!out.contains("\xef\xbf\xbd") || input.contains('\xff')); // U+FFFD only for bad bytes
        const QString text = QString::fromUtf8(out);
        QVERIFY2(text.contains(mustKeep), qPrintable(text.left(300)));
        QVERIFY2(out.size() < 512 * 1024, qPrintable(QString::number(out.size())));
        // The values that make an event large are within the picture's reach (PlayResY 288).
        QVERIFY(LargestTag(text, "fs") <= 288);
        QVERIFY(LargestTag(text, "fscx") <= 10000 && LargestTag(text, "fscy") <= 10000);
        for (const char* tag : {"bord", "xbord", "ybord", "shad", "xshad", "yshad"})
            QVERIFY2(LargestTag(text, tag) <= 28.8, tag);
        QVERIFY(LargestTag(text, "blur") <= 14.4);
        QVERIFY(LargestTag(text, "be") <= 20);
        QVERIFY(LargestTag(text, "fax") <= 2);
        QVERIFY(LargestTag(text, "fsp") <= 72);
        QVERIFY(!text.contains(QLatin1String("99999")));
        // Every line and every cue is short; no more events than the limit at any moment.
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (const QString& line : lines)
            QVERIFY(line.size() <= SubtitleGuard::kMaxEventChars);
        if (suffix == QLatin1String("srt")) {
            QVERIFY(SrtShownAt(text, 1000) <= SubtitleGuard::kMaxEventsAtOnce);
            int run = 0;
            int longest = 0;
            for (const QString& line : lines) {
                run = line.trimmed().isEmpty() || line.contains(QLatin1String("-->")) ? 0 : run + 1;
                longest = std::max(longest, run);
            }
            QVERIFY(longest <= SubtitleGuard::kMaxLinesPerCue + 1); // the number line before the time
        } else {
            QVERIFY(lines.filter(QStringLiteral("Dialogue:")).size() <= SubtitleGuard::kMaxEventsAtOnce
                    || input.contains("0:00:00.00,0:00:10.00") == false);
            QVERIFY(!text.contains(QLatin1String("\\t(\\t(\\t(")));
            QVERIFY(lines.filter(QRegularExpression(QStringLiteral("^Style:"))).size() <= 1000);
        }
    }

    // Scale and size clamped against each other, so that a glyph stays within the picture; a reset
    // returns to the style.
    void clampedValues()
    {
        const QString text = QString::fromUtf8(SubtitleGuard::Sanitise(
            AssEvents(1, "{\\fs40\\fscx99999}a{\\fscy50\\fs99999}b{\\r\\fscx150}c"), "ass", nullptr));
        QVERIFY2(text.contains(QLatin1String("{\\fs40\\fscx720}a{\\fscy50\\fs40}b{\\r\\fscx150}c")),
                 qPrintable(text));
    }

    void refused_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("100,000 cues") << SrtCues(100000, 590, 500, "cue") << "srt";
        QTest::newRow("100,000 events") << AssEvents(100000, "cue", false) << "ass";
        QTest::newRow("text beyond the size limit") << QByteArray(SubtitleGuard::kMaxSubtitleTextBytes + 1, 'a') << "srt";
    }

    // A file beyond sane limits is refused, with a reason.
    void refused()
    {
        QFETCH(QByteArray, input);
        QFETCH(QString, suffix);
        QString reason;
        QVERIFY(SubtitleGuard::Sanitise(input, suffix, &reason).isEmpty());
        QVERIFY(!reason.isEmpty());
    }

    void ordinary_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("srt") << SrtCue(1, 1000, 3500, "Hello <i>there</i>,\n{\\an8}second line") + SrtCue(2, 4000, 6000, "\xe4\xbd\xa0\xe5\xa5\xbd")
                             << "srt";
        QTest::newRow("ass") << AssEvents(3, "{\\fad(200,200)\\fs30\\bord3\\shad2\\blur1\\fscx120\\pos(192,250)}Sign\\Nline two", false)
                             + "Dialogue: 1,0:00:01.00,0:00:04.00,Default,,0,0,0,,{\\p1\\fscx200}m 0 0 l 100 0 100 50 0 50{\\p0}\n"
                             << "ass";
        QTest::newRow("vtt") << QByteArray("WEBVTT\n\n00:01.000 --> 00:04.000 line:90%\n<b>Bold</b> words\n") << "vtt";
    }

    // What an ordinary file holds reaches the engines unchanged.
    void ordinary()
    {
        QFETCH(QByteArray, input);
        QFETCH(QString, suffix);
        QString reason;
        QCOMPARE(SubtitleGuard::Sanitise(input, suffix, &reason), input);
        QVERIFY(reason.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestSubtitleGuard)
#include "tst_subtitleguard.moc"
