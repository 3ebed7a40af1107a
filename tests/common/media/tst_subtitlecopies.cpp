// The private folder of the subtitle copies libVLC reads: made private, reached only through
// its descriptor, remade when it goes, cleaned of exactly what the run wrote (never through a
// link put in its place, even by another user), and swept after a run that was killed; a copy
// that cannot be written is told and not taken as chosen. A copy of a file whose name is not
// UTF-8 is found at the address libVLC is given, and a file that cannot be used at all is told
// and neither listed nor chosen, on both engines.
#include "QtAVMedia.h"
#include "QtVlcMedia.h"
#include "SubtitleCopies.h"
#include "SubtitleSource.h"
#include "SubtitleTestUtil.h"
#include "TestSupport.h"
#include "VlcMediaPlayer.h"
#include "VlcPrivate.h"
#include "VlcVideo.h"
#include "VlcWidgetVideo.h"
#include "ZvNameCodec.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QVBoxLayout>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using SubtitleTest::WriteFile;

const QByteArray kSrt = "1\n00:00:00,000 --> 00:00:20,000\nHello there\n\n";

QByteArray Read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int ModeOf(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// Every file below a folder with its content, links not followed.
QMap<QString, QByteArray> Contents(const QString& folder)
{
    QMap<QString, QByteArray> all;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        all.insert(path.mid(folder.size()), it.fileInfo().isFile() ? Read(path) : QByteArray("<folder>"));
    }
    return all;
}

// A folder of the user's own files, laid out as the copies folder is: <16 hex>/<name>.
void MakeDecoy(const QString& decoy, const QString& sub, const QString& name)
{
    QVERIFY(QDir().mkpath(decoy + "/" + sub + "/inner"));
    QVERIFY(WriteFile(decoy + "/" + sub + "/" + name, "the user's own file of that name"));
    QVERIFY(WriteFile(decoy + "/" + sub + "/inner/notes.txt", "notes"));
    QVERIFY(WriteFile(decoy + "/report.odt", "a report"));
}

// Runs a shell command as another user (nobody); false when this process cannot.
bool RunAsOtherUser(const QString& command)
{
    if (::getuid() != 0 || QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        return false;
    QProcess p;
    p.start(QStringLiteral("setpriv"), {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                         QStringLiteral("--clear-groups"), QStringLiteral("sh"), QStringLiteral("-c"),
                                         command});
    return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The pid of a process that has ended.
qint64 EndedPid()
{
    QProcess p;
    p.start(QStringLiteral("true"), QStringList());
    p.waitForStarted();
    const qint64 pid = p.processId();
    p.waitForFinished();
    return pid;
}

// Puts an engine's picture in a small shown window and plays a video file in it; true once
// playback has started.
bool PlayInWindow(BaseMedia& engine, QWidget& window, const QString& media)
{
    engine.InitMedia(&window, 0, false, 0);
    auto* layout = new QVBoxLayout(&window);
    if (engine.MediaWidget())
        layout->addWidget(engine.MediaWidget());
    window.resize(320, 180);
    window.show();
    QSignalSpy started(&engine, &BaseMedia::SignalMediaStarted);
    engine.PlayMediaFile(media, QVariantMap{{"path", media}, {"is_video", true}});
    return started.wait(15000);
}

} // namespace

class TestSubtitleCopies : public QObject
{
    Q_OBJECT

    QTemporaryDir m_base;
    QByteArray m_oldTmp;
    int m_case = 0;

    // A fresh temporary folder for the copies, as TMPDIR.
    QString NewTemp(mode_t mode = 0700)
    {
        const QString tmp = m_base.filePath(QStringLiteral("tmp%1").arg(++m_case));
        if (!QDir().mkpath(tmp))
            return QString();
        ::chmod(QFile::encodeName(tmp).constData(), mode);
        qputenv("TMPDIR", QFile::encodeName(tmp));
        return tmp;
    }

    QString Source(const QString& name)
    {
        const QString path = m_base.filePath(QStringLiteral("src%1/%2").arg(m_case).arg(name));
        QDir().mkpath(QFileInfo(path).absolutePath());
        WriteFile(path, kSrt);
        return path;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_base.isValid());
        // another user may pass through to the temporary folders made below
        ::chmod(QFile::encodeName(m_base.path()).constData(), 0711);
        m_oldTmp = qgetenv("TMPDIR");
        qputenv("ZV_AUDIO_OUTPUT", "null");
        if (!qEnvironmentVariableIsSet("ZV_VLC_AOUT"))
            qputenv("ZV_VLC_AOUT", "adummy");
    }

    void cleanup() { SubtitleCopies::RemoveAll(); }

    void cleanupTestCase()
    {
        if (m_oldTmp.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_oldTmp);
    }

    // A copy is a private file in a private folder of this run, reached through the folder's
    // descriptor; at quit exactly what was written goes.
    void writtenAndRemoved()
    {
        const QString tmp = NewTemp();
        const QString source = Source(QStringLiteral("film.srt"));
        const QString copy = SubtitleCopies::WriteCopy(source, kSrt);
        QVERIFY(!copy.isEmpty());
        QCOMPARE(Read(copy), QByteArray("\xEF\xBB\xBF") + kSrt);
        QVERIFY(copy.startsWith(QLatin1String("/proc/self/fd/")));
        const QString folder = SubtitleCopies::FolderPath();
        QCOMPARE(QFileInfo(folder).absolutePath(), tmp);
        QVERIFY(QFileInfo(folder).fileName().startsWith(QStringLiteral("zvplayer-subtitles-%1-").arg(::getpid())));
        QCOMPARE(ModeOf(folder), 0700);
        const QString sub = QFileInfo(QFileInfo(copy).absolutePath()).fileName();
        QCOMPARE(ModeOf(folder + "/" + sub), 0700);
        QCOMPARE(Read(folder + "/" + sub + "/film.srt"), Read(copy));
        // the same text again is the same copy
        QCOMPARE(SubtitleCopies::WriteCopy(source, kSrt), copy);

        // something of the user's that the run did not write stays, and so does its folder
        QVERIFY(WriteFile(folder + "/" + sub + "/kept.txt", "kept"));
        SubtitleCopies::RemoveAll();
        QVERIFY(!QFileInfo::exists(folder + "/" + sub + "/film.srt"));
        QCOMPARE(Read(folder + "/" + sub + "/kept.txt"), QByteArray("kept"));
        QVERIFY(QFile::remove(folder + "/" + sub + "/kept.txt"));
        QVERIFY(QDir().rmdir(folder + "/" + sub));
        QVERIFY(QDir().rmdir(folder));
        QVERIFY(QDir(tmp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    }

    // The folder swapped for a link to the user's documents (a temporary folder others can
    // write into): quitting removes nothing there, and the run's own copies still go.
    void linkInPlaceRemovesNothing_data()
    {
        QTest::addColumn<bool>("otherUser");
        QTest::newRow("link made by this user") << false;
        QTest::newRow("link made by another user") << true;
    }
    void linkInPlaceRemovesNothing()
    {
        QFETCH(bool, otherUser);
        // open to everyone, as a shared folder set as TMPDIR may be
        const QString tmp = NewTemp(otherUser ? 0777 : 0700);
        const QString copy = SubtitleCopies::WriteCopy(Source(QStringLiteral("film.srt")), kSrt);
        QVERIFY(!copy.isEmpty());
        const QString folder = SubtitleCopies::FolderPath();
        const QString sub = QFileInfo(QFileInfo(copy).absolutePath()).fileName();
        const QString decoy = m_base.filePath(QStringLiteral("Documents%1").arg(m_case));
        MakeDecoy(decoy, sub, QStringLiteral("film.srt"));
        const QMap<QString, QByteArray> before = Contents(decoy);
        const QString aside = tmp + QStringLiteral("/moved-aside");
        const QString swap = QStringLiteral("mv '%1' '%2' && ln -s '%3' '%1'").arg(folder, aside, decoy);
        if (otherUser) {
            if (!RunAsOtherUser(swap))
                QSKIP("no second user to run as (needs root and setpriv)");
            struct stat st {};
            QCOMPARE(::lstat(QFile::encodeName(folder).constData(), &st), 0);
            QCOMPARE(uint(st.st_uid), 65534u);
        } else {
            QCOMPARE(QProcess::execute(QStringLiteral("sh"), {QStringLiteral("-c"), swap}), 0);
        }
        QVERIFY(QFileInfo(folder).isSymLink());

        // the copy is still read through the descriptor, not the link
        QCOMPARE(Read(copy), QByteArray("\xEF\xBB\xBF") + kSrt);
        SubtitleCopies::RemoveAll();
        QCOMPARE(Contents(decoy), before);
        QVERIFY(QFileInfo(folder).isSymLink());
        // what the run wrote went, wherever its folder was moved
        QVERIFY(!QFileInfo::exists(aside + "/" + sub + "/film.srt"));
        QVERIFY(!QFileInfo::exists(aside + "/" + sub));
    }

    // The folder removed while running: the next copy makes a new private one and does not
    // follow a link left at the old name.
    void remadeWhenGone()
    {
        NewTemp();
        const QString source = Source(QStringLiteral("film.srt"));
        const QString first = SubtitleCopies::WriteCopy(source, kSrt);
        QVERIFY(!first.isEmpty());
        const QString folder = SubtitleCopies::FolderPath();
        QVERIFY(QDir(folder).removeRecursively());
        const QString decoy = m_base.filePath(QStringLiteral("Documents%1").arg(m_case));
        MakeDecoy(decoy, QFileInfo(QFileInfo(first).absolutePath()).fileName(), QStringLiteral("film.srt"));
        const QMap<QString, QByteArray> before = Contents(decoy);
        QVERIFY(QFile::link(decoy, folder));

        const QString second = SubtitleCopies::WriteCopy(source, kSrt);
        QVERIFY(!second.isEmpty());
        const QString remade = SubtitleCopies::FolderPath();
        QVERIFY(remade != folder);
        QVERIFY(!QFileInfo(remade).isSymLink());
        QCOMPARE(ModeOf(remade), 0700);
        QCOMPARE(Read(second), QByteArray("\xEF\xBB\xBF") + kSrt);
        QCOMPARE(Contents(decoy), before);
        SubtitleCopies::RemoveAll();
        QCOMPARE(Contents(decoy), before);
        QVERIFY(!QFileInfo::exists(remade));
    }

    // At start the folders of runs that ended are swept; anything else is left alone.
    void endedRunsSwept()
    {
        const QString tmp = NewTemp();
        const qint64 ended = EndedPid();
        QVERIFY(ended > 0);
        auto makeRun = [&tmp](qint64 pid, const QString& tail, mode_t mode) {
            const QString folder = tmp + QStringLiteral("/zvplayer-subtitles-%1-%2").arg(pid).arg(tail);
            const QString sub = folder + QStringLiteral("/0123456789abcdef");
            QDir().mkpath(sub);
            WriteFile(sub + "/film.srt", kSrt);
            WriteFile(sub + "/film.srt.part", "partial");
            ::chmod(QFile::encodeName(sub).constData(), 0700);
            ::chmod(QFile::encodeName(folder).constData(), mode);
            return folder;
        };
        const QString dead = makeRun(ended, QStringLiteral("aB3dE9"), 0700);
        const QString alive = makeRun(::getppid(), QStringLiteral("xYz123"), 0700);
        const QString open = makeRun(ended, QStringLiteral("open00"), 0755);
        const QString decoy = m_base.filePath(QStringLiteral("Documents%1").arg(m_case));
        MakeDecoy(decoy, QStringLiteral("0123456789abcdef"), QStringLiteral("film.srt"));
        const QMap<QString, QByteArray> before = Contents(decoy);
        const QString link = tmp + QStringLiteral("/zvplayer-subtitles-%1-link00").arg(ended);
        QVERIFY(QFile::link(decoy, link));
        QString foreign;
        if (::getuid() == 0) {
            foreign = makeRun(ended, QStringLiteral("other0"), 0700);
            QCOMPARE(QProcess::execute(QStringLiteral("chown"), {QStringLiteral("-R"), QStringLiteral("65534:65534"), foreign}), 0);
        }

        QCOMPARE(SubtitleCopies::SweepEndedRuns(), 1);
        QVERIFY(!QFileInfo::exists(dead));
        QVERIFY(QFileInfo::exists(alive + "/0123456789abcdef/film.srt"));
        QVERIFY(QFileInfo::exists(open + "/0123456789abcdef/film.srt"));
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(Contents(decoy), before);
        if (!foreign.isEmpty())
            QVERIFY(QFileInfo::exists(foreign + "/0123456789abcdef/film.srt"));
    }

    // libVLC: a copy that cannot be written is told as a refused file, and nothing is taken
    // as chosen.
    void vlcCopyNotWritten()
    {
        NewTemp();
        QTemporaryDir dir;
        const QString media = dir.filePath("film.mp4");
        QVERIFY(QFile::copy(ZvTest::Fixture("sub/clip.mp4"), media));
        QVERIFY(WriteFile(dir.filePath("film.srt"), kSrt));
        const QString other = dir.filePath("other.srt");
        QVERIFY(WriteFile(other, "1\n00:00:00,000 --> 00:00:20,000\nOther\n\n"));

        QWidget window;
        QtVlcMedia engine;
        QVERIFY(PlayInWindow(engine, window, media));
        QTRY_COMPARE_WITH_TIMEOUT(engine.getVideoCurrentSubtitle(), dir.filePath("film.srt"), 15000);

        // the temporary folder's disk is full
        QSignalSpy refused(&engine, &BaseMedia::SignalMediaSubtitleRefused);
        {
            ZvTest::FileSizeLimit full(8);
            engine.setMediaSubtitleFile(other);
        }
        QCOMPARE(refused.count(), 1);
        QCOMPARE(refused.first().at(0).toString(), other);
        QCOMPARE(engine.getVideoCurrentSubtitle(), dir.filePath("film.srt"));
        QCOMPARE(engine.getPropertyInfoMap().value("subtitle_select").toString(), dir.filePath("film.srt"));
    }

    // An old archive's subtitle file, its name in Latin-1 bytes: the copy written is the one
    // the address handed to libVLC names, and libVLC attaches it as a track.
    void nameNotUtf8Attached()
    {
        QVERIFY(ZvUtils::ZvNameCodec::Install());
        NewTemp();
        QTemporaryDir dir;
        const QString media = dir.filePath("film.mp4");
        QVERIFY(QFile::copy(ZvTest::Fixture("sub/clip.mp4"), media));
        const QString latin1 = dir.path() + QLatin1Char('/') + QFile::decodeName("caf\xE9.srt");
        QVERIFY(WriteFile(latin1, kSrt));
        QVERIFY(QFileInfo(latin1).isFile());

        const QString copy = SubtitleSource::WriteCopy(SubtitleSource::Prepare(latin1));
        QVERIFY(!copy.isEmpty());
        const QUrl address = QUrl::fromEncoded(VlcLocationUri(copy));
        QCOMPARE(Read(QFile::decodeName(QByteArray::fromPercentEncoding(address.path(QUrl::FullyEncoded).toLatin1()))),
                 QByteArray("\xEF\xBB\xBF") + kSrt);

        QWidget window;
        QtVlcMedia engine;
        QVERIFY(PlayInWindow(engine, window, media));
        QSignalSpy changed(&engine, &BaseMedia::SignalMediaSubtitleChanged);
        engine.LoadNewSubtitleFile(latin1);
        QCOMPARE(changed.count(), 1);
        engine.setMediaSubtitleFile(latin1);
        QCOMPARE(engine.getVideoCurrentSubtitle(), latin1);
        VlcMediaPlayer* player = qobject_cast<VlcWidgetVideo*>(engine.MediaWidget())->mediaPlayer();
        QTRY_COMPARE_WITH_TIMEOUT(player->video()->subtitles().size(), 2, 15000); // "Disable" and the file
        QTRY_VERIFY_WITH_TIMEOUT(player->video()->subtitle() >= 0, 15000);
        engine.StopMediaPlay();
        ::unlink(QFile::encodeName(latin1).constData()); // Qt's listing of the folder skips the name
    }

    // A subtitle file that cannot be used (gone between the pick and the read, a folder of
    // that name, a pipe) is told by name on either engine, and nothing changes: not listed,
    // not stored, the file shown before stays chosen.
    void unusableFileRefused_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("kind");
        for (const char* engine : {"qtav", "vlc"}) {
            for (const char* kind : {"gone", "folder", "pipe"})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(engine, kind))) << engine << kind;
        }
    }
    void unusableFileRefused()
    {
        QFETCH(QString, engine);
        QFETCH(QString, kind);
        NewTemp();
        QTemporaryDir dir;
        const QString media = dir.filePath("film.mp4");
        QVERIFY(QFile::copy(ZvTest::Fixture("sub/clip.mp4"), media));
        const QString own = dir.filePath("film.srt");
        QVERIFY(WriteFile(own, kSrt));
        const QString bad = dir.filePath("other.srt");
        if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(bad));
        else if (kind == QLatin1String("pipe"))
            QCOMPARE(::mkfifo(QFile::encodeName(bad).constData(), 0600), 0);

        QWidget window;
        std::unique_ptr<BaseMedia> media_;
        if (engine == QLatin1String("vlc"))
            media_ = std::make_unique<QtVlcMedia>();
        else
            media_ = std::make_unique<QtAVMedia>();
        BaseMedia& m = *media_;
        QVERIFY(PlayInWindow(m, window, media));
        QTRY_COMPARE_WITH_TIMEOUT(m.getVideoCurrentSubtitle(), own, 15000);
        const QVariantMap before = m.getPropertyInfoMap();

        QSignalSpy refused(&m, &BaseMedia::SignalMediaSubtitleRefused);
        QSignalSpy changed(&m, &BaseMedia::SignalMediaSubtitleChanged);
        m.LoadNewSubtitleFile(bad);
        QCOMPARE(refused.count(), 1);
        QCOMPARE(refused.first().at(0).toString(), bad);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(m.getVideoSubtitles().size(), 1);
        m.setMediaSubtitleFile(bad);
        QCOMPARE(refused.count(), 2);
        QCOMPARE(m.getVideoCurrentSubtitle(), own);
        QCOMPARE(m.getPropertyInfoMap().value("subtitle_select"), before.value("subtitle_select"));
        QCOMPARE(m.getPropertyInfoMap().value("subtitle_list"), before.value("subtitle_list"));
        m.StopMediaPlay();
    }
};

ZV_TEST_MAIN(TestSubtitleCopies)
#include "tst_subtitlecopies.moc"
