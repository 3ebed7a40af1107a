/*
 * Checks the file logger from the outside: text goes in through static calls, and the file on disk
 * is read back, matched against the line layout and compared as bare messages. A fresh temporary
 * folder is made before each test function, and afterwards the logger is released before that
 * folder goes, so no log file carries over. The roll-over tests first plant files with chosen
 * names and modification times, since these decide what happens at opening. One test drives the
 * log4qt appender directly to choose an event's time, and another runs this program again as a
 * child under the C locale.
 */
#include "TestSupport.h"

#include "LoggerObject.h"
#include "log4qt/dailyrollingfileappender.h"
#include "log4qt/ttcclayout.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QThread>

#include <functional>
#include <memory>
#include <sys/stat.h>

using ZvUtils::LoggerObject;

namespace {

// The level is padded to five characters, hence the blank inside "INFO " and "WARN ", which
// messages() trims off. The last group may be empty, so a line logged without text still matches.
const QRegularExpression kLine(QStringLiteral(
    "^(\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}\\.\\d{3}) (INFO |WARN |ERROR) - (.*)$"));

QStringList readLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Decoded as UTF-8 whatever the locale, which the non-ASCII tests rely on. A file ending in a
    // line break splits into one empty item too many: "a\nb\n" gives "a", "b" and "", and the last
    // is dropped. An empty file therefore yields an empty list, the same as one that can't be
    // opened.
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The message part of each line, after checking the line layout.
QStringList messages(const QString& path, QStringList* levels = nullptr)
{
    QStringList out;
    for (const QString& line : readLines(path)) {
        const auto match = kLine.match(line);
        if (!match.hasMatch()) {
            qWarning("bad line: %s", qUtf8Printable(line));
            // One line out of layout replaces the whole result, so a comparison with the expected
            // messages fails even if the other lines are right.
            return {QStringLiteral("<bad line>")};
        }
        if (levels)
            *levels << match.captured(2).trimmed();
        out << match.captured(3);
    }
    return out;
}

void setModified(const QString& path, const QDateTime& time)
{
    // setFileTime() works only on an open file. Call this after the last write to the file is
    // closed, as a later write would set the time to now again.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
}

} // namespace

class TestLoggerObject : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    QString logPath() const { return m_dir->path() + QStringLiteral("/log/player.log"); }
    // Overloads the slot init() below; QtTest runs that one by itself, while this one is called by
    // a test when it wants the logger started. The logger puts its file in a "log" folder under
    // the given one, which is why logPath() has that extra part.
    void init(const QString& dir)
    {
        LoggerObject::InitLogger("player.log", dir.toUtf8().constData());
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }
    void cleanup()
    {
        // Runs after a failed check too. The logger lets go of its file first, then the folder
        // holding it is removed.
        LoggerObject::ReleaseLogger();
        m_dir.reset();
    }

    void lineLayoutAndThreshold()
    {
        LoggerObject::info("before init");
        QVERIFY(!QFile::exists(logPath()));

        init(m_dir->path());
        QVERIFY(QFileInfo(logPath()).isFile());
        LoggerObject::info("app start ##main:12##");
        LoggerObject::debug("not written");
        LoggerObject::warn("careful");
        LoggerObject::error("media error");
        // A null text must still give a line, with an empty message: the "" at the end of the
        // expected list.
        LoggerObject::info(nullptr);

        // Read while the logger is still open: every line is flushed at once.
        QStringList levels;
        QCOMPARE(messages(logPath(), &levels),
                 QStringList({"app start ##main:12##", "careful", "media error", ""}));
        QCOMPARE(levels, QStringList({"INFO", "WARN", "ERROR", "INFO"}));

        const QString stamp = kLine.match(readLines(logPath()).first()).captured(1);
        // Read as local time, so a stamp written in UTC would miss the window where the zone is
        // several hours off.
        const QDateTime when = QDateTime::fromString(stamp, QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
        QVERIFY(when.isValid());
        QVERIFY(qAbs(when.secsTo(QDateTime::currentDateTime())) < 3600);
    }

    void initTwiceWritesOnce()
    {
        init(m_dir->path());
        init(m_dir->path());
        LoggerObject::info("once");
        // If the second start added a second output, the list would hold "once" twice.
        QCOMPARE(messages(logPath()), QStringList({"once"}));
    }

    void releaseAndAppend()
    {
        init(m_dir->path());
        LoggerObject::info("first");
        LoggerObject::ReleaseLogger();
        // Logged between release and the next start, so it must vanish; the second release must do
        // no harm.
        LoggerObject::error("dropped");
        LoggerObject::ReleaseLogger();
        QCOMPARE(messages(logPath()), QStringList({"first"}));

        init(m_dir->path());
        LoggerObject::info("second");
        QCOMPARE(messages(logPath()), QStringList({"first", "second"}));
    }

    // The log names every file played: a new log and its folder are the owner's only, and a
    // log an earlier run left readable to others is closed to them when it is opened again.
    void logIsOwnersOnly()
    {
        init(m_dir->path());
        LoggerObject::info("/home/alice/Videos/private.mkv");
        QCOMPARE(ZvTest::ModeOf(m_dir->path() + QStringLiteral("/log")), 0700);
        QCOMPARE(ZvTest::ModeOf(logPath()), 0600);
        LoggerObject::ReleaseLogger();

        // Loosened only while the logger is closed, so it must be the reopening that brings back
        // 0600. The message check after it shows that the earlier content survived.
        QCOMPARE(::chmod(QFile::encodeName(logPath()).constData(), 0644), 0);
        init(m_dir->path());
        LoggerObject::info("again");
        QCOMPARE(ZvTest::ModeOf(logPath()), 0600);
        QCOMPARE(messages(logPath()), QStringList({"/home/alice/Videos/private.mkv", "again"}));
    }

    void rollsOverAtOpen()
    {
        QVERIFY(QDir().mkpath(m_dir->path() + QStringLiteral("/log")));
        {
            QFile old(logPath());
            QVERIFY(old.open(QIODevice::WriteOnly));
            // The stamp in the text says 2000, yet the rolled file is expected under last month's
            // name: the modification time counts, not the content.
            old.write("2000-01-01 00:00:00.000 INFO  - old line\n");
        }
        // addMonths() cuts the day to fit, so from the 31st it still lands in the month before,
        // never back in this one.
        const QDateTime earlier(QDate::currentDate().addMonths(-1), QTime(12, 0));
        setModified(logPath(), earlier);

        init(m_dir->path());
        LoggerObject::info("new month");
        const QString rolled = logPath() + QLatin1Char('.') + earlier.toString(QStringLiteral("yyyy-MM"));
        QCOMPARE(messages(logPath()), QStringList({"new month"}));
        QCOMPARE(messages(rolled), QStringList({"old line"}));

        // A file from this month is appended to, not rolled.
        LoggerObject::ReleaseLogger();
        init(m_dir->path());
        LoggerObject::info("same month");
        QCOMPARE(messages(logPath()), QStringList({"new month", "same month"}));
    }

    void keepsBoundedNumberOfOldFiles()
    {
        const QString folder = m_dir->path() + QStringLiteral("/log");
        QVERIFY(QDir().mkpath(folder));
        QStringList months;
        for (int i = 0; i < 14; ++i)
            months << QDate(2020, 1, 1).addMonths(i).toString(QStringLiteral("yyyy-MM"));
        for (const QString& month : months) {
            QFile file(logPath() + QLatin1Char('.') + month);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        {
            QFile current(logPath());
            QVERIFY(current.open(QIODevice::WriteOnly));
            current.write("x\n");
        }
        // This file is due to roll to the suffix 2021-03, making 15 old files with the 14 planted
        // ones (2020-01 to 2021-02).
        setModified(logPath(), QDateTime(QDate(2021, 3, 15), QTime(8, 0)));
        QFile other(folder + QStringLiteral("/other.txt"));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.close();

        init(m_dir->path());
        QStringList rolled = QDir(folder).entryList({QStringLiteral("player.log.*")}, QDir::Files, QDir::Name);
        QStringList expected;
        // Twelve old files stay: mid(3) drops 2020-01 to 2020-03 and leaves eleven, and the newly
        // rolled 2021-03 is the twelfth. Sorting by name is also sorting by month, so the lists
        // compare item by item.
        for (const QString& month : months.mid(3))
            expected << QStringLiteral("player.log.") + month;
        expected << QStringLiteral("player.log.2021-03");
        QCOMPARE(rolled, expected);
        QVERIFY(other.exists());
    }

    // A process that runs into the next month starts a new file before the first line of it.
    void rollsOverOnWrite()
    {
        const QString file = m_dir->path() + QStringLiteral("/log/roll.log");
        auto layout = QSharedPointer<Log4Qt::TTCCLayout>::create();
        // Thread and category are switched off so that the lines fit kLine.
        layout->setThreadPrinting(false);
        layout->setCategoryPrefixing(false);
        Log4Qt::DailyRollingFileAppender appender;
        appender.setLayout(layout);
        appender.setFile(file);
        appender.setAppendFile(true);
        appender.setDatePattern(Log4Qt::DailyRollingFileAppender::MONTHLY_ROLLOVER);
        appender.activateOptions();

        Log4Qt::LoggingEvent event;
        event.level = Log4Qt::Level::INFO_INT;
        event.timeStamp = QDateTime::currentDateTime();
        event.message = QStringLiteral("this month");
        appender.doAppend(event);
        const QString month = event.timeStamp.toString(QStringLiteral("yyyy-MM"));
        // The event carries its own time, so the month can change without waiting for the clock.
        // The first line must then move to the file with this month's suffix.
        event.timeStamp = event.timeStamp.addMonths(1);
        event.message = QStringLiteral("next month");
        appender.doAppend(event);
        appender.close();

        QCOMPARE(messages(file + QLatin1Char('.') + month), QStringList({"this month"}));
        QCOMPARE(messages(file), QStringList({"next month"}));
    }

    void nonAsciiText()
    {
        // In the child below, also make Qt's idea of the locale's encoding a single-byte one,
        // as on systems where the C locale means ASCII or Latin-1.
        QTextCodec* const previous = QTextCodec::codecForLocale();
        if (qEnvironmentVariableIsSet("ZV_TEST_LATIN1_LOCALE"))
            QTextCodec::setCodecForLocale(QTextCodec::codecForName("ISO-8859-1"));
        // The codec belongs to the whole process, and a failed QCOMPARE returns early; the guard
        // puts it back on either way.
        const auto restore = qScopeGuard([previous] { QTextCodec::setCodecForLocale(previous); });
        init(m_dir->path());
        // Holds characters that Latin-1 lacks, so a detour through the locale's encoding would
        // lose them.
        const QString text = QString::fromUtf8("Ünïcödé 中文 — файл.mp4 🎬");
        LoggerObject::info(text.toUtf8().constData());
        QCOMPARE(messages(logPath()), QStringList({text}));
    }

    // A file name can hold line breaks and other control characters: its message stays one
    // line, so no name can forge a line of its own; ordinary text is written as it is.
    void controlCharactersEscaped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("written");
        QTest::newRow("ordinary path") << QStringLiteral("opened /home/a/Film (2019)\t[x].mkv")
                                       << QStringLiteral("opened /home/a/Film (2019)\t[x].mkv");
        QTest::newRow("forged line")
            << QStringLiteral("opened /m/a.mp4\n2026-01-01 00:00:00.000 ERROR - forged.mp4")
            << QStringLiteral("opened /m/a.mp4\\n2026-01-01 00:00:00.000 ERROR - forged.mp4");
        QTest::newRow("carriage return and escape")
            << QStringLiteral("a\rb\x1b[2Jc\x7f") << QStringLiteral("a\\rb\\x1b[2Jc\\x7f");
        // The bytes are UTF-8 for U+0085 and U+2028. Both can count as line ends in a viewer,
        // though neither is a plain line feed.
        QTest::newRow("C1 and line separator")
            << QString::fromUtf8("x\xc2\x85y\xe2\x80\xa8z") << QStringLiteral("x\\x85y\\u2028z");
    }
    void controlCharactersEscaped()
    {
        QFETCH(QString, text);
        QFETCH(QString, written);
        init(m_dir->path());
        LoggerObject::error(text.toUtf8().constData());
        LoggerObject::info("next");
        // Unescaped, the "forged line" row would read back as three well-formed messages, "opened
        // /m/a.mp4", "forged.mp4" and "next", instead of two.
        QCOMPARE(messages(logPath()), QStringList({written, QStringLiteral("next")}));
    }

    void nonAsciiTextUnderCLocale()
    {
        if (qEnvironmentVariable("LC_ALL") == QLatin1String("C"))
            QSKIP("already the child");
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // LC_ALL overrides the other locale variables; the Latin-1 switch makes nonAsciiText()
        // change Qt's codec as well.
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        env.insert(QStringLiteral("LANG"), QStringLiteral("C"));
        env.remove(QStringLiteral("LC_CTYPE"));
        env.insert(QStringLiteral("ZV_TEST_LATIN1_LOCALE"), QStringLiteral("1"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("nonAsciiText")});
        QVERIFY(child.waitForFinished(60000));
        // Judged by the test's own verdict, so that a sanitizer's exit report does not count.
        const QByteArray output = child.readAll();
        // The text is QtTest's own result line, so renaming the class or that test means changing
        // it here too.
        QVERIFY2(output.contains("PASS   : TestLoggerObject::nonAsciiText()"), output.constData());
    }

    void linesFromThreadsStayWhole()
    {
        init(m_dir->path());
        QList<QThread*> threads;
        for (int t = 0; t < 4; ++t) {
            // The number is captured by value, as the loop moves on while the thread runs.
            threads << QThread::create([t] {
                for (int i = 0; i < 200; ++i)
                    LoggerObject::info(QStringLiteral("thread %1 line %2").arg(t).arg(i).toUtf8().constData());
            });
            threads.last()->start();
        }
        for (QThread* thread : threads) {
            QVERIFY(thread->wait(30000));
            delete thread;
        }
        const QStringList lines = messages(logPath());
        // 4 threads of 200 lines each. Text torn or mixed between threads would break the layout,
        // leaving one "<bad line>" item, or fail the anchored pattern below.
        QCOMPARE(lines.size(), 800);
        for (int t = 0; t < 4; ++t)
            QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^thread %1 line \\d+$").arg(t))).size(), 200);
    }
};

ZV_TEST_MAIN(TestLoggerObject)
#include "tst_loggerobject.moc"
