// What an export leaves behind when things go wrong outside it: the program killed during a run
// (its ffmpeg must die with it, and the hidden partial file is cleaned at the next export into
// that folder), and a disk that fills up while the file is written.

#include "CompressMediaTool.h"
#include "DecodeMediaTool.h"
#include "ToolMedia.h"
#include "ToolTestUtil.h"
#include "ZvLineEdits.h"

#include <QComboBox>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#include <sys/stat.h>
#include <utime.h>

using namespace ToolTest;

namespace {

const char* const kHostVariable = "ZV_TEST_EXPORT_HOST";
// The test's home, which the host shares: its notes of partial outputs are the test's.
const char* const kHomeVariable = "ZV_TEST_EXPORT_HOME";

// True when the process no longer runs (gone, or a zombie nobody has reaped yet).
bool NotRunning(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray text = stat.readAll();
    const int close = text.lastIndexOf(')');
    return close < 0 || text.mid(close + 2, 1) == "Z";
}

void MakeOld(const QString& path)
{
    struct utimbuf times {};
    times.actime = times.modtime = ::time(nullptr) - 3600;
    ::utime(QFile::encodeName(path).constData(), &times);
}

void Touch(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("x");
}

// The host: a compress tool exporting into the folder named by the variable, with whatever
// ffmpeg is first on the search path; it runs until it is killed.
int RunHost(int argc, char** argv)
{
    qputenv("HOME", qgetenv(kHomeVariable));
    QApplication app(argc, argv);
    const QString folder = QString::fromLocal8Bit(qgetenv(kHostVariable));
    CompressMediaTool tool;
    tool.show();
    tool.SetMediaProperty({{"file_path", ShortClip()}, {"is_video", true}});
    tool.savePathEdit()->setText(folder);
    tool.fileNameEdit()->setText(QStringLiteral("host"));
    tool.SlotClickedExport();
    return app.exec();
}

// The files under a folder this process holds open (deleted ones too).
QStringList OpenFilesUnder(const QString& folder)
{
    QStringList held;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& fd : fds.entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
        const QString target = QFile::symLinkTarget(fds.absoluteFilePath(fd));
        if (target.startsWith(folder + QLatin1Char('/')))
            held << target;
    }
    return held;
}

} // namespace

class TestExportLeftovers : public QObject
{
    Q_OBJECT
private slots:
    // kill -9 of the program during an export: its ffmpeg is gone within a second, and the next
    // export into the folder removes the partial file it left, and nothing else.
    void killedProgram()
    {
        QVERIFY(!ShortClip().isEmpty());
        QTemporaryDir tmp;
        const QString out = tmp.path() + QStringLiteral("/out");
        QDir().mkpath(out);
        FakeFFmpeg fake(tmp.path() + QStringLiteral("/bin"));
        fake.SetMode("deaf");

        QProcess host;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kHostVariable), out);
        env.insert(QString::fromLatin1(kHomeVariable), QDir::homePath());
        env.insert(QStringLiteral("TMPDIR"), tmp.path()); // the host's own home goes with the folder
        host.setProcessEnvironment(env);
        host.start(QCoreApplication::applicationFilePath(), QStringList());
        QVERIFY(host.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(fake.Pid() > 0, 30000);
        const qint64 ffmpeg = fake.Pid();
        QTRY_VERIFY(!Entries(out).isEmpty());
        const QStringList left = Entries(out);
        QCOMPARE(left.size(), 1);
        QVERIFY(ZvTool::IsPartialFileName(left.first()));

        host.kill();
        QVERIFY(host.waitForFinished(5000));
        QTRY_VERIFY_WITH_TIMEOUT(NotRunning(ffmpeg), 1000);
        QCOMPARE(Entries(out), left);

        // Files that are not ours, or are ours but were written a moment ago, stay.
        const QStringList others{".zvtool-abc.mp4", "zvtool-ABC123.mp4", ".zvtool-ABC123", "movie.mp4",
                                 ".zvtool-Ab12Cd.mp4"};
        for (const QString& name : others) {
            Touch(out + QLatin1Char('/') + name);
            MakeOld(out + QLatin1Char('/') + name);
        }
        QCOMPARE(ZvTool::RemoveStalePartialFiles(out), 0); // the partial file is still fresh
        MakeOld(out + QLatin1Char('/') + left.first());

        // A new export into the folder, while it runs: the leftover goes, its own file stays.
        fake.Reset();
        fake.SetMode("wait");
        CompressMediaTool tool;
        tool.show();
        tool.SetMediaProperty({{"file_path", ShortClip()}, {"is_video", true}});
        tool.savePathEdit()->setText(out);
        tool.fileNameEdit()->setText(QStringLiteral("next"));
        tool.SlotClickedExport();
        QTRY_VERIFY(fake.Pid() > 0);
        const QString running = QFileInfo(tool.temporaryPath()).fileName();
        QStringList expected = others;
        expected << running;
        expected.sort();
        QCOMPARE(Entries(out), expected);
        // A running export's file is never taken for a leftover, however old it looks.
        MakeOld(tool.temporaryPath());
        QCOMPARE(ZvTool::RemoveStalePartialFiles(out), 0);
        QVERIFY(QFile::exists(tool.temporaryPath()));
        fake.Go();
        QTRY_VERIFY(tool.IsHandleFinished());
        QCOMPARE(tool.exportBox()->currentPage(), int(ExportBox::Page_Success));
    }

    // A partial file left by a killed export goes at the next start (the sweep the player and
    // the tools run): only the files noted when they were made, in any folder (its name in any
    // encoding), never through a link, and nothing a running export holds. A file of the
    // user's named like a partial stays.
    void sweptAtNextStart()
    {
        QTemporaryDir tmp;
        const QString out = tmp.path() + QStringLiteral("/out");
        const QString elsewhere = tmp.path() + QStringLiteral("/elsewhere");
        QDir().mkpath(out);
        QDir().mkpath(elsewhere);
        QDir().mkpath(out + QStringLiteral("/.zvtool-Dir123.mp4"));
        const QString victim = elsewhere + QStringLiteral("/keep.mp4");
        Touch(victim);
        QVERIFY(QFile::link(victim, out + QStringLiteral("/.zvtool-Lnk123.mp4")));
        for (const char* name : {".zvtool-Abc123.mp4", ".zvtool-Def456.mkv", "movie.mp4", ".zvtool-abc.mp4",
                                 ".zvtool-Ab12Cd.mp4"}) {
            Touch(out + QLatin1Char('/') + QLatin1String(name));
            MakeOld(out + QLatin1Char('/') + QLatin1String(name));
        }
        Touch(out + QStringLiteral("/.zvtool-New789.mp4")); // a moment old: may be a starting export
        // A folder whose name is not UTF-8 (Latin-1 "café"), made and filled by its bytes.
        const QByteArray latin = QFile::encodeName(tmp.path()) + "/caf\xe9";
        QCOMPARE(::mkdir(latin.constData(), 0700), 0);
        const QByteArray foreign = latin + "/.zvtool-Lat123.mp4";
        const int fd = ::open(foreign.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        QVERIFY(fd >= 0);
        ::close(fd);
        struct utimbuf times {};
        times.actime = times.modtime = ::time(nullptr) - 3600;
        ::utime(foreign.constData(), &times);
        // What the exports noted (the user's own look-alike was never one of them).
        for (const char* name : {".zvtool-Abc123.mp4", ".zvtool-Def456.mkv", ".zvtool-New789.mp4",
                                 ".zvtool-Lnk123.mp4", ".zvtool-Dir123.mp4"})
            ZvTool::RememberPartialFile(QFile::encodeName(out + QLatin1Char('/') + QLatin1String(name)));
        ZvTool::RememberPartialFile(foreign);

        QCOMPARE(ZvTool::SweepPartialFolders(), 3);
        QCOMPARE(Entries(out), QStringList({".zvtool-Ab12Cd.mp4", ".zvtool-Lnk123.mp4", ".zvtool-New789.mp4",
                                            ".zvtool-abc.mp4", "movie.mp4"}));
        QVERIFY(QFileInfo(out + QStringLiteral("/.zvtool-Dir123.mp4")).isDir());
        QVERIFY(QFile::exists(victim));
        struct stat st {};
        QCOMPARE(::lstat(foreign.constData(), &st), -1);
        // The partial too young to judge stays noted, the others are forgotten.
        MakeOld(out + QStringLiteral("/.zvtool-New789.mp4"));
        QCOMPARE(ZvTool::SweepPartialFolders(), 1);
        QVERIFY(!QFile::exists(ZvTool::PartialFileList()));
        QCOMPARE(Entries(out), QStringList({".zvtool-Ab12Cd.mp4", ".zvtool-Lnk123.mp4", ".zvtool-abc.mp4",
                                            "movie.mp4"}));
    }

    // An export onto a disk that fills up fails and leaves no file.
    void fullDisk()
    {
        const QString clip = Noise400kClip();
        QVERIFY(!clip.isEmpty());
        QTemporaryDir tmp;
        const QString disk = tmp.path() + QStringLiteral("/disk");
        QDir().mkpath(disk);
        // Room for the checks before the export (three times the input) but not for the output.
        const qint64 room = (QFileInfo(clip).size() * 3 / 1024 + 16) * 1024;
        if (ZvTest::Run(QStringLiteral("mount"), {"-t", "tmpfs", "-o", QStringLiteral("size=%1").arg(room), "tmpfs",
                                                   disk}) != 0)
            QSKIP("a small tmpfs cannot be mounted here");
        struct Unmount {
            QString dir;
            ~Unmount() { ZvTest::Run(QStringLiteral("umount"), {dir}); }
        } unmount{disk};

        DecodeMediaTool tool;
        tool.show();
        tool.SetMediaProperty({{"file_path", clip}, {"is_video", true}});
        QCoreApplication::processEvents();
        // Noise made large at the highest rate: many times the input's size.
        tool.videoBitrateList()->setCurrentIndex(tool.videoBitrateList()->count() - 1);
        tool.resolutionList()->setCurrentIndex(tool.resolutionList()->count() - 1);
        tool.widthEdit()->setText(QStringLiteral("1280"));
        tool.heightEdit()->setText(QStringLiteral("960"));
        tool.savePathEdit()->setText(disk);
        tool.fileNameEdit()->setText(QStringLiteral("full"));
        tool.SlotClickedExport();
        QVERIFY(tool.exportBox());
        QTRY_VERIFY_WITH_TIMEOUT(tool.IsHandleFinished(), 60000);
        QCOMPARE(tool.exportBox()->currentPage(), int(ExportBox::Page_Failed));
        QCOMPARE(Entries(disk), QStringList());
        QVERIFY(tool.outputPath().isEmpty());
        // Nothing holds the removed file open: the disk has its room back at once.
        QCOMPARE(OpenFilesUnder(disk), QStringList());
        QCOMPARE(QStorageInfo(disk).bytesFree(), QStorageInfo(disk).bytesTotal());

        // "Try Again" onto the same disk finds its room and runs again (no box about space).
        ToolTest::ModalBoxCounter boxes;
        QMetaObject::invokeMethod(tool.exportBox(), "SignalClickedRetry");
        QTRY_VERIFY(!tool.IsHandleFinished() || boxes.Count() > 0);
        QCOMPARE(boxes.Count(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(tool.IsHandleFinished(), 60000);
        QCOMPARE(tool.exportBox()->currentPage(), int(ExportBox::Page_Failed));
        QCOMPARE(OpenFilesUnder(disk), QStringList());
    }
};

int main(int argc, char** argv)
{
    ZvTest::PrepareEnvironment();
    if (!qEnvironmentVariableIsEmpty(kHostVariable))
        return RunHost(argc, argv);
    QApplication app(argc, argv);
    TestExportLeftovers tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_exportleftovers.moc"
