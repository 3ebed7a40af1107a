#include "TestSupport.h"

#include "ZvFilePath.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <climits>
#include <cstdio>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

using ZvUtils::ZvFilePath;

namespace {

// Taken during static initialisation, before any Qt object exists.
const std::string g_earlyExecutable = getAppFilePath();

void writeBytes(const QString& path, const QByteArray& data)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(data), qint64(data.size()));
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString replaced(QString path)
{
    return path.replace('/', '_').replace('\\', '_').replace('.', '_').remove(':');
}

// Names in a zip archive, read by python's zipfile module (an independent reader).
QStringList zipNames(const QString& archive)
{
    QByteArray out;
    const int rc = ZvTest::Run(QStringLiteral("python3"),
                               {"-c", "import sys, zipfile; z = zipfile.ZipFile(sys.argv[1]); "
                                      "assert z.testzip() is None; print('\\n'.join(z.namelist()))",
                                archive},
                               &out);
    if (rc != 0)
        return {QStringLiteral("<unreadable>")};
    return QString::fromUtf8(out).split('\n', Qt::SkipEmptyParts);
}

// Makes an archive with python's zipfile; entries are name=content, "link:name=target" for a
// symbolic link.
bool makeZip(const QString& archive, const QStringList& entries)
{
    const QString script = QStringLiteral(
        "import sys, zipfile\n"
        "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
        "    for e in sys.argv[2:]:\n"
        "        name, data = e.split('=', 1)\n"
        "        if name.startswith('link:'):\n"
        "            i = zipfile.ZipInfo(name[5:]); i.create_system = 3\n"
        "            i.external_attr = (0o120777 << 16); z.writestr(i, data)\n"
        "        else:\n"
        "            z.writestr(name, data)\n");
    return ZvTest::Run(QStringLiteral("python3"), QStringList{"-c", script, archive} + entries) == 0;
}

int usualMode(int requested)
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return requested & ~int(mask);
}

// Gives the program another name for a while, and with it another per-user data folder.
class AppName
{
public:
    explicit AppName(const QString& name) : m_saved(QCoreApplication::applicationName())
    {
        QCoreApplication::setApplicationName(name);
    }
    ~AppName() { QCoreApplication::setApplicationName(m_saved); }

private:
    QString m_saved;
};

} // namespace

class TestZvFilePath : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString path(const QString& name) const { return m_dir.filePath(name); }

private slots:
    void thumbnailName_data()
    {
        QTest::addColumn<QString>("media");
        QTest::addColumn<QString>("readable");
        QTest::newRow("mac path") << "/Users/me/My.Movie.mkv" << "_Users_me_My_Movie_mkv";
        QTest::newRow("drive path") << "D:\\a\\b.avi" << "D_a_b_avi";
        QTest::newRow("url") << "https://host:8080/v.m3u8" << "https__host8080_v_m3u8";
        // A name never holds a user, a password or a token.
        QTest::newRow("url with credentials and token")
            << "http://user:secret@127.0.0.1:8080/a.mp4?token=abc#t=5" << "http__127_0_0_18080_a_mp4";
        QTest::newRow("rtsp with user") << "rtsp://cam:pw@10.0.0.2/live" << "rtsp__10_0_0_2_live";
        const QString long250 = QStringLiteral("/") + QString(245, 'x') + QStringLiteral(".mkv");
        QTest::newRow("250 characters") << long250 << replaced(long250).right(200);
        const QString chinese = QStringLiteral("/media/") + QString(150, QChar(0x4E2D)) + QStringLiteral(".mp4");
        QTest::newRow("multi-byte") << chinese << QString();
        QString emoji = QStringLiteral("/v/");
        for (int i = 0; i < 120; ++i)
            emoji += QString::fromUtf8("🎬");
        QTest::newRow("surrogate pairs") << emoji << QString();
    }
    void thumbnailName()
    {
        QFETCH(QString, media);
        QFETCH(QString, readable);
        const QString name = ZvFilePath::FormatFilePath(media);
        const QRegularExpression form(QStringLiteral("^(.*)_[0-9a-f]{16}\\.png$"));
        const auto match = form.match(name);
        QVERIFY2(match.hasMatch(), qPrintable(name));
        if (!readable.isEmpty())
            QCOMPARE(match.captured(1), readable);
        // The readable part is the right end of the replaced path, cut on a character.
        QVERIFY(replaced(ZvFilePath::RedactUrl(media)).endsWith(match.captured(1)));
        for (const char* secret : {"secret", "token", "abc", "pw"})
            QVERIFY2(!name.contains(QLatin1String(secret)), qPrintable(name));
        QVERIFY(name.toUtf8().size() <= 255);
        QCOMPARE(QString::fromUtf8(name.toUtf8()), name);
        QCOMPARE(ZvFilePath::FormatFilePath(media), name);
        // The file system takes the name.
        QFile file(path(QStringLiteral("thumbs/")) + name);
        QDir().mkpath(path(QStringLiteral("thumbs")));
        QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.errorString()));
    }

    void thumbnailNamesDiffer()
    {
        const QString tail = QString(300, 'y') + QStringLiteral(".mp4");
        const QStringList paths{"/a/b.mp4",      "/a_b.mp4",  "/a/b_mp4",   "/a:/b.mp4", "/a/b.mp4:",
                                "/x/" + tail,    "/z/" + tail, "\\a\\b.mp4", "a/b.mp4",
                                "http://h/a.mp4?t=1", "http://h/a.mp4?t=2", "http://u:p@h/a.mp4"};
        QSet<QString> names;
        for (const QString& p : paths)
            names.insert(ZvFilePath::FormatFilePath(p));
        QCOMPARE(names.size(), paths.size());
    }

    void fileSize_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        const qint64 k = 1024;
        QTest::newRow("0") << qint64(0) << "0.00 B";
        QTest::newRow("512") << qint64(512) << "512.00 B";
        QTest::newRow("1023") << qint64(1023) << "1023.00 B";
        QTest::newRow("1024") << k << "1.00 KB";
        QTest::newRow("1536") << qint64(1536) << "1.50 KB";
        QTest::newRow("1 MB - 1") << k * k - 1 << "1024.00 KB";
        QTest::newRow("1 GB") << k * k * k << "1.00 GB";
        QTest::newRow("2048 TB") << 2048 * k * k * k * k << "2048.00 TB";
        QTest::newRow("negative") << qint64(-5) << "-5.00 B";
    }
    void fileSize()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(ZvFilePath::FormatFileSize(bytes), text);
    }

    void duration_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << "00:00:00";
        QTest::newRow("65") << 65 << "00:01:05";
        QTest::newRow("3661") << 3661 << "01:01:01";
        QTest::newRow("100 hours") << 360000 << "100:00:00";
        QTest::newRow("negative") << -1 << "00:00:00";
        QTest::newRow("most negative") << INT_MIN << "00:00:00";
    }
    void duration()
    {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QCOMPARE(ZvFilePath::FormatTimeDuration(seconds), text);
    }

    // The time labels of both engines: what each tells of the same picture or length, a few tens
    // of milliseconds apart, reads alike.
    void timeLabel_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("40 s program stream, libVLC's length (its last picture)") << qint64(39993) << "00:00:40";
        QTest::newRow("the same, the FFmpeg-based engine's length") << qint64(40020) << "00:00:40";
        QTest::newRow("picture 11.00, libVLC's place") << qint64(10960) << "00:00:11";
        QTest::newRow("picture 11.00, the FFmpeg-based engine's place") << qint64(11000) << "00:00:11";
        QTest::newRow("just under half a second") << qint64(499) << "00:00:00";
        QTest::newRow("half a second") << qint64(500) << "00:00:01";
        QTest::newRow("an hour and a half second") << qint64(3600499) << "01:00:00";
        QTest::newRow("none") << qint64(0) << "00:00:00";
        QTest::newRow("negative") << qint64(-1200) << "00:00:00";
    }
    void timeLabel()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QCOMPARE(ZvFilePath::FormatTimeMs(ms), text);
    }

    void isUrl_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("url");
        QTest::newRow("capital scheme, blanks") << "  HTTPS://Example.com/v.mp4  " << true;
        QTest::newRow("http") << "http://127.0.0.1:8000/a.m3u8" << true;
        QTest::newRow("rtsp") << "rtsp://host/stream" << false;
        QTest::newRow("mailto") << "mailto:someone@example.com" << true;
        QTest::newRow("file url") << "file:///tmp/a.mp4" << true;
        QTest::newRow("sftp") << "sftp://host/a.mp4" << true;
        QTest::newRow("absolute path") << "/home/user/a.mp4" << false;
        QTest::newRow("relative") << "a.mp4" << false;
        QTest::newRow("empty") << "" << false;
    }
    void isUrl()
    {
        QFETCH(QString, text);
        QFETCH(bool, url);
        QCOMPARE(ZvFilePath::IsUrl(text), url);
    }

    void fileNameValid_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("valid");
        QTest::newRow("letters blanks point") << "My clip 2.mp4" << true;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("unicode") << QString::fromUtf8("视频.mp4") << true;
        const QString bad = QStringLiteral("\\/:*?\"<>|");
        for (const QChar c : bad)
            QTest::newRow(qPrintable(QStringLiteral("with %1").arg(c))) << QStringLiteral("a%1b").arg(c) << false;
    }
    void fileNameValid()
    {
        QFETCH(QString, name);
        QFETCH(bool, valid);
        QCOMPARE(ZvFilePath::CheckFileNameValid(name), valid);
    }

    void uniqueName_data()
    {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("wanted");
        QTest::addColumn<QString>("result");
        QTest::newRow("free") << QStringList() << "clip.mp4" << "clip.mp4";
        QTest::newRow("taken twice") << QStringList{"clip.mp4", "clip(1).mp4"} << "clip.mp4" << "clip(2).mp4";
        QTest::newRow("no suffix") << QStringList{"notes"} << "notes" << "notes(1)";
        QTest::newRow("two suffixes") << QStringList{"a.tar.gz"} << "a.tar.gz" << "a.tar(1).gz";
        QTest::newRow("percent") << QStringList{"100%.mp4"} << "100%.mp4" << "100%(1).mp4";
        QTest::newRow("folder of that name") << QStringList{"out.gif/"} << "out.gif" << "out(1).gif";
        QTest::newRow("missing folder") << QStringList() << "no/such/dir/x.mp4" << "no/such/dir/x.mp4";
    }
    void uniqueName()
    {
        QFETCH(QStringList, existing);
        QFETCH(QString, wanted);
        QFETCH(QString, result);
        QTemporaryDir dir;
        for (const QString& name : existing) {
            if (name.endsWith('/'))
                QVERIFY(QDir(dir.path()).mkpath(name));
            else
                writeBytes(dir.filePath(name), "x");
        }
        QCOMPARE(ZvFilePath::GetUniqueFileName(dir.filePath(wanted)), dir.filePath(result));
    }

    void foldersAndWholeFiles()
    {
        const QString plain = path(QStringLiteral("plain.txt"));
        writeBytes(plain, QByteArray("abc\0rest", 8));
        QVERIFY(ZvFilePath::MakeDirPath(plain));
        QVERIFY(QFileInfo(plain).isFile());
        QCOMPARE(ZvFilePath::ReadFileData(plain), QStringLiteral("abc"));
        QCOMPARE(ZvFilePath::ReadFileData(path(QStringLiteral("absent"))), QString());

        const QString nested = path(QStringLiteral("n1/n2/n3"));
        QVERIFY(ZvFilePath::MakeDirPath(nested));
        QVERIFY(QFileInfo(nested).isDir());
        writeBytes(nested + QStringLiteral("/f"), "data");
        QVERIFY(ZvFilePath::DeleteDirPath(path(QStringLiteral("n1"))));
        QVERIFY(!QFileInfo::exists(path(QStringLiteral("n1"))));
        QVERIFY(!ZvFilePath::DeleteDirPath(path(QStringLiteral("n1"))));

        const QString text = QString::fromUtf8("première ligne\n第二行\n");
        ZvFilePath::WriteFileData(plain, text);
        QCOMPARE(readBytes(plain), text.toUtf8());
        ZvFilePath::WriteFileData(path(QStringLiteral("nofolder/x.txt")), text);
        QVERIFY(!QFileInfo::exists(path(QStringLiteral("nofolder"))));

        QVERIFY(!ZvFilePath::CopyFileHandle(plain, plain + "2", false) || readBytes(plain + "2") == text.toUtf8());
        QVERIFY(!ZvFilePath::CopyFileHandle(path(QStringLiteral("absent")), plain + "2", true));
        writeBytes(plain + "2", "old");
        QVERIFY(!ZvFilePath::CopyFileHandle(plain, plain + "2", false));
        QVERIFY(ZvFilePath::CopyFileHandle(plain, plain + "2", true));
        QCOMPARE(readBytes(plain + "2"), text.toUtf8());
    }

    // What an earlier run left open to others (the folder, its sub-folders, its files) is the
    // owner's only after the first call of a run; links and what they lead to stay as they
    // are. Folders and files made there later are owner-only from the start, elsewhere not.
    void privateDataFolder()
    {
        AppName name(QStringLiteral("ZvPrivacyCase"));
        const QString root = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        QVERIFY(root.endsWith(QStringLiteral("ZvPrivacyCase")));
        const QStringList folders = {QStringLiteral("log"), QStringLiteral("setting"), QStringLiteral("av"),
                                     QStringLiteral("av/thumb")};
        const QStringList files = {QStringLiteral("log/player.log"), QStringLiteral("log/player.log.2026-10"),
                                   QStringLiteral("setting/record.ini"), QStringLiteral("av/thumb/_m_a_mp4.png"),
                                   QStringLiteral("language")};
        for (const QString& folder : folders)
            QVERIFY(QDir().mkpath(root + QLatin1Char('/') + folder));
        for (const QString& file : files)
            writeBytes(root + QLatin1Char('/') + file, "x");
        const QString outside = path(QStringLiteral("outside.txt"));
        writeBytes(outside, "y");
        QVERIFY(QFile::setPermissions(outside, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                   | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        QVERIFY(QFile::link(outside, root + QStringLiteral("/setting/link.ini")));
        QCOMPARE(::chmod(QFile::encodeName(root).constData(), 0755), 0);
        for (const QString& folder : folders)
            QCOMPARE(::chmod(QFile::encodeName(root + QLatin1Char('/') + folder).constData(), 0775), 0);
        for (const QString& file : files)
            QCOMPARE(::chmod(QFile::encodeName(root + QLatin1Char('/') + file).constData(), 0664), 0);

        QCOMPARE(ZvFilePath::GetCacheDirPath(), root);
        QCOMPARE(ZvTest::ModeOf(root), 0700);
        for (const QString& folder : folders)
            QCOMPARE(ZvTest::ModeOf(root + QLatin1Char('/') + folder), 0700);
        for (const QString& file : files)
            QCOMPARE(ZvTest::ModeOf(root + QLatin1Char('/') + file), 0600);
        QCOMPARE(ZvTest::ModeOf(outside), 0644);

        QVERIFY(ZvFilePath::IsInCacheDir(root));
        QVERIFY(ZvFilePath::IsInCacheDir(root + QStringLiteral("/av/../setting/x.ini")));
        QVERIFY(!ZvFilePath::IsInCacheDir(root + QStringLiteral("/../other")));
        QVERIFY(!ZvFilePath::IsInCacheDir(root + QStringLiteral("Two/x")));
        QVERIFY(!ZvFilePath::IsInCacheDir(outside));

        QVERIFY(ZvFilePath::MakeDirPath(root + QStringLiteral("/update/deeper")));
        QCOMPARE(ZvTest::ModeOf(root + QStringLiteral("/update")), 0700);
        QCOMPARE(ZvTest::ModeOf(root + QStringLiteral("/update/deeper")), 0700);
        QVERIFY(ZvFilePath::MakeDirPath(path(QStringLiteral("shots/2026"))));
        QCOMPARE(ZvTest::ModeOf(path(QStringLiteral("shots/2026"))), usualMode(0777));

        ZvFilePath::WriteFileData(root + QStringLiteral("/theme"), QStringLiteral("dark"));
        QCOMPARE(ZvTest::ModeOf(root + QStringLiteral("/theme")), 0600);
        ZvFilePath::WriteFileData(root + QStringLiteral("/update/deeper/dau"), QStringLiteral("2026-12-15"));
        QCOMPARE(ZvTest::ModeOf(root + QStringLiteral("/update/deeper/dau")), 0600);
        ZvFilePath::WriteFileData(path(QStringLiteral("shots/notes.txt")), QStringLiteral("n"));
        QCOMPARE(ZvTest::ModeOf(path(QStringLiteral("shots/notes.txt"))), usualMode(0666));
        // Writing over a file that is open to others closes it.
        QCOMPARE(::chmod(QFile::encodeName(root + QStringLiteral("/language")).constData(), 0644), 0);
        ZvFilePath::WriteFileData(root + QStringLiteral("/language"), QStringLiteral("English"));
        QCOMPARE(ZvTest::ModeOf(root + QStringLiteral("/language")), 0600);

        QVERIFY(ZvFilePath::KeepPrivate(outside));
        QCOMPARE(ZvTest::ModeOf(outside), 0600);
        QVERIFY(!ZvFilePath::KeepPrivate(path(QStringLiteral("absent"))));

        // A folder that does not exist yet is made owner-only, with its missing parents.
        AppName fresh(QStringLiteral("ZvPrivacyFresh"));
        const QString made = ZvFilePath::GetCacheDirPath();
        QVERIFY(made.endsWith(QStringLiteral("ZvPrivacyFresh")));
        QCOMPARE(ZvTest::ModeOf(made), 0700);
    }

    // The walk goes by descriptor: entries the owner cannot read (a folder 0000, a file 0200)
    // are closed all the same, a FIFO is passed without being opened, and links to folders
    // and files elsewhere are never followed.
    void privateTreeByDescriptor()
    {
        AppName name(QStringLiteral("ZvPrivacyDescriptors"));
        const QString root = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        QVERIFY(QDir().mkpath(root + QStringLiteral("/a/b/c/d")));
        QVERIFY(QDir().mkpath(root + QStringLiteral("/shut")));
        writeBytes(root + QStringLiteral("/a/b/c/d/deep.txt"), "d");
        writeBytes(root + QStringLiteral("/shut/inside.txt"), "i");
        writeBytes(root + QStringLiteral("/writeonly.txt"), "w");
        QCOMPARE(::mkfifo(QFile::encodeName(root + QStringLiteral("/fifo")).constData(), 0666), 0);
        const QString outsideDir = path(QStringLiteral("outside-dir"));
        QVERIFY(QDir().mkpath(outsideDir));
        writeBytes(outsideDir + QStringLiteral("/kept.txt"), "k");
        QCOMPARE(::chmod(QFile::encodeName(outsideDir).constData(), 0755), 0);
        QCOMPARE(::chmod(QFile::encodeName(outsideDir + QStringLiteral("/kept.txt")).constData(), 0644), 0);
        QVERIFY(QFile::link(outsideDir, root + QStringLiteral("/a/linked-dir")));
        for (const char* entry : {"", "/a", "/a/b", "/a/b/c", "/a/b/c/d"})
            QCOMPARE(::chmod(QFile::encodeName(root + QLatin1String(entry)).constData(), 0775), 0);
        QCOMPARE(::chmod(QFile::encodeName(root + QStringLiteral("/a/b/c/d/deep.txt")).constData(), 0664), 0);
        QCOMPARE(::chmod(QFile::encodeName(root + QStringLiteral("/shut/inside.txt")).constData(), 0644), 0);
        QCOMPARE(::chmod(QFile::encodeName(root + QStringLiteral("/writeonly.txt")).constData(), 0222), 0);
        QCOMPARE(::chmod(QFile::encodeName(root + QStringLiteral("/shut")).constData(), 0000), 0);
        // Every open of the FIFO is told here (a writer waiting at it would meet a reader).
        const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        QVERIFY(watch >= 0);
        QVERIFY(::inotify_add_watch(watch, QFile::encodeName(root + QStringLiteral("/fifo")).constData(), IN_OPEN) >= 0);

        QCOMPARE(ZvFilePath::GetCacheDirPath(), root);
        char events[4096];
        const ssize_t told = ::read(watch, events, sizeof(events));
        ::close(watch);
        QCOMPARE(told, ssize_t(-1)); // nothing: the FIFO was never opened
        for (const char* folder : {"", "/a", "/a/b", "/a/b/c", "/a/b/c/d", "/shut"})
            QCOMPARE(ZvTest::ModeOf(root + QLatin1String(folder)), 0700);
        QCOMPARE(ZvTest::ModeOf(root + QStringLiteral("/a/b/c/d/deep.txt")), 0600);
        QCOMPARE(ZvTest::ModeOf(root + QStringLiteral("/shut/inside.txt")), 0600);
        QCOMPARE(ZvTest::ModeOf(root + QStringLiteral("/writeonly.txt")), 0600);
        QCOMPARE(ZvTest::ModeOf(root + QStringLiteral("/fifo")), usualMode(0666));
        QCOMPARE(ZvTest::ModeOf(outsideDir), 0755);
        QCOMPARE(ZvTest::ModeOf(outsideDir + QStringLiteral("/kept.txt")), 0644);
        QVERIFY(QFileInfo(root + QStringLiteral("/a/linked-dir")).isSymLink());
    }

    // Asked for before the program has a name, the location is the data folder every program
    // shares: it is made if missing but never closed (a process of its own, with no
    // application object).
    void sharedDataFolderLeftOpen()
    {
        const QString shared = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        const QString other = shared + QStringLiteral("/applications/other.desktop");
        writeBytes(other, "[Desktop Entry]\n");
        QCOMPARE(::chmod(QFile::encodeName(shared).constData(), 0755), 0);
        QCOMPARE(::chmod(QFile::encodeName(other).constData(), 0644), 0);
        QByteArray out;
        QCOMPARE(ZvTest::Run(QCoreApplication::applicationFilePath(), {QStringLiteral("beforeApp")}, &out), 0);
        QCOMPARE(QDir::cleanPath(QString::fromLocal8Bit(out.trimmed())), QDir::cleanPath(shared));
        QCOMPARE(ZvTest::ModeOf(shared), 0755);
        QCOMPARE(ZvTest::ModeOf(other), 0644);
    }

    void digestsAndSizes()
    {
        const QString file = path(QStringLiteral("abc.bin"));
        writeBytes(file, "abc");
        QCOMPARE(ZvFilePath::GetFileMd5(file), QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
        QCOMPARE(ZvFilePath::GetStringMd5(QStringLiteral("abc")), QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
        QVERIFY(ZvFilePath::GetFileMd5(path(QStringLiteral("absent"))).isEmpty());
        QCOMPARE(ZvFilePath::GetFileSize(file), QStringLiteral("3.00 B"));
        QVERIFY(ZvFilePath::GetFileSize(path(QStringLiteral("absent"))).isEmpty());

        const QString big = path(QStringLiteral("big.bin"));
        QByteArray data;
        for (int i = 0; i < 10000; ++i)
            data.append(char(i * 7));
        writeBytes(big, data);
        QCOMPARE(getBigFileMd5(big), QCryptographicHash::hash(data, QCryptographicHash::Md5));
        QVERIFY(getBigFileMd5(path(QStringLiteral("absent"))).isEmpty());
    }

    void sameFileAndLocalFile()
    {
        const QString file = path(QStringLiteral("same.mp4"));
        writeBytes(file, "x");
        const QString link = path(QStringLiteral("link.mp4"));
        QVERIFY(QFile::link(file, link));
        QVERIFY(ZvFilePath::IsTheSameFile(file, link));
        QVERIFY(ZvFilePath::IsTheSameFile(file, m_dir.path() + QStringLiteral("/./same.mp4")));
        QVERIFY(ZvFilePath::IsTheSameFile(QStringLiteral("/no/such"), QStringLiteral("/no/such")));
        QVERIFY(!ZvFilePath::IsTheSameFile(QStringLiteral("/no/such"), QStringLiteral("/no/other")));

        QVERIFY(ZvFilePath::IsLocalFile(file));
        QVERIFY(ZvFilePath::IsLocalFile(QUrl::fromLocalFile(file).toString()));
        QVERIFY(!ZvFilePath::IsLocalFile(QStringLiteral("http://127.0.0.1/a.mp4")));
        QCOMPARE(ZvFilePath::CombinePath(m_dir.path(), QStringLiteral("a.mp4")), m_dir.path() + "/a.mp4");
        QCOMPARE(ZvFilePath::CombinePath(m_dir.path(), QStringLiteral("/abs/a.mp4")), QStringLiteral("/abs/a.mp4"));
    }

    void applicationPaths()
    {
        QCOMPARE(ZvFilePath::GetAppFilePath(), QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath());
        QCOMPARE(QString::fromStdString(g_earlyExecutable), ZvFilePath::GetAppFilePath());
        QCOMPARE(ZvFilePath::GetAppDirPath(), QFileInfo(QCoreApplication::applicationDirPath()).canonicalFilePath());
        QCOMPARE(QString::fromStdString(getAppDirPath()), ZvFilePath::GetAppDirPath());
        const QString above = QFileInfo(ZvFilePath::GetAppDirPath()).path();
        QCOMPARE(ZvFilePath::GetSkinDirPath(), above + QStringLiteral("/Resources/skin"));
        QCOMPARE(ZvFilePath::GetConfigDirPath(), above + QStringLiteral("/Resources/conf"));
        const QString cache = ZvFilePath::GetCacheDirPath();
        QCOMPARE(cache, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
        QVERIFY(QFileInfo(cache).isDir());
    }

    void writableAndSpace()
    {
        QVERIFY(ZvFilePath::IsFolderWritable(m_dir.path()));
        QVERIFY(!ZvFilePath::IsFolderWritable(QString()));
        QVERIFY(!ZvFilePath::IsFolderWritable(path(QStringLiteral("missing"))));
        QVERIFY(QDir(m_dir.path()).entryList({QStringLiteral("zv_write_test_temp_0*")}, QDir::Files).isEmpty());
        QVERIFY(ZvFilePath::GetLeftSpace(m_dir.path()) > 0);
        QCOMPARE(ZvFilePath::GetLeftSpace(QStringLiteral("/no/such/folder")), qint64(0));
        QVERIFY(!ZvFilePath::GetLargestFreeDisk().isEmpty());
    }

    void randomNumbers()
    {
        QCOMPARE(ZvFilePath::GetRandomNum(7, 7), 7);
        QSet<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int n = ZvFilePath::GetRandomNum(5, 3);
            QVERIFY(n >= 3 && n <= 5);
            seen.insert(n);
        }
        QCOMPARE(seen.size(), 3);
        ZvFilePath::GetRandomNum(INT_MIN, INT_MAX);
        const int edge = ZvFilePath::GetRandomNum(INT_MAX - 1, INT_MAX);
        QVERIFY(edge >= INT_MAX - 1);
    }

    void zipWriterSkipsItsOwnArchive()
    {
        const QString folder = path(QStringLiteral("pics"));
        writeBytes(folder + QStringLiteral("/a.txt"), "alpha");
        writeBytes(folder + QStringLiteral("/b.jpg"), QByteArray(5000, 'b'));
        writeBytes(folder + QStringLiteral("/.hidden"), "not listed");
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/sub")));
        const QString archive = folder + QStringLiteral("/pics.zip");

        QVERIFY(ZvUtils::zipWriter(folder, {QStringLiteral("*")}));
        QCOMPARE(zipNames(archive), QStringList({"a.txt", "b.jpg"}));
        // Again, with the archive now in the folder.
        QVERIFY(ZvUtils::ZvZip::ZipDir(folder + QStringLiteral("/"), {QStringLiteral("*")}));
        QCOMPARE(zipNames(archive), QStringList({"a.txt", "b.jpg"}));
        QVERIFY(ZvUtils::zipWriter(folder, {QStringLiteral("*.txt")}));
        QCOMPARE(zipNames(archive), QStringList({"a.txt"}));
        QVERIFY(!ZvUtils::zipWriter(path(QStringLiteral("nopics")), {QStringLiteral("*")}));
        QVERIFY(!QFileInfo::exists(path(QStringLiteral("nopics"))));

        // Round trip into the default destination beside the archive.
        QVERIFY(ZvUtils::zipWriter(folder, {QStringLiteral("*")}));
        QVERIFY(ZvUtils::ZvZip::UnzipFile(archive, QString()));
        QCOMPARE(readBytes(folder + QStringLiteral("/pics/a.txt")), QByteArray("alpha"));
        QCOMPARE(readBytes(folder + QStringLiteral("/pics/b.jpg")), QByteArray(5000, 'b'));
        QVERIFY(!ZvUtils::zipReader(QString(), path(QStringLiteral("x"))));
        QVERIFY(!ZvUtils::zipReader(path(QStringLiteral("absent.zip")), path(QStringLiteral("x"))));
    }

    // Nothing lands outside the destination: an archive with a name that climbs out is refused.
    void zipReaderStaysInside_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("plain nested") << QStringList{"d/e.txt=x", "top.txt=x"} << true
                                      << QStringList{"d/e.txt", "top.txt"};
        QTest::newRow("inner dot-dot") << QStringList{"d/../f.txt=x"} << true << QStringList{"f.txt"};
        QTest::newRow("leading parent") << QStringList{"good.txt=x", "../evil.txt=x"} << false << QStringList();
        QTest::newRow("absolute") << QStringList{"good.txt=x", "/zv-evil-absolute.txt=x"} << false
                                  << QStringList();
        QTest::newRow("deep parent") << QStringList{"good.txt=x", "a/../../evil.txt=x"} << false << QStringList();
        QTest::newRow("symbolic link") << QStringList{"good.txt=x", "link:ln=/etc", "ln/evil.txt=x"} << false
                                       << QStringList();
    }
    void zipReaderStaysInside()
    {
        QFETCH(QStringList, entries);
        QFETCH(bool, ok);
        QFETCH(QStringList, files);
        QTemporaryDir dir;
        const QString archive = dir.filePath(QStringLiteral("in.zip"));
        QVERIFY(makeZip(archive, entries));
        const QString dest = dir.filePath(QStringLiteral("out/inner"));
        QCOMPARE(ZvUtils::zipReader(archive, dest), ok);
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("out/evil.txt"))));
        QVERIFY(!QFileInfo::exists(QStringLiteral("/zv-evil-absolute.txt")));
        QVERIFY(!QFileInfo::exists(QStringLiteral("/etc/evil.txt")));
        for (const QString& name : files)
            QCOMPARE(readBytes(dest + '/' + name), QByteArray("x"));
        if (!ok) // a refused archive writes nothing
            QVERIFY(!QFileInfo::exists(dest + QStringLiteral("/good.txt")));
    }
};

int main(int argc, char** argv)
{
    // sharedDataFolderLeftOpen: the data folder asked for before any application object exists,
    // in the home the test made (inherited).
    if (argc == 2 && qstrcmp(argv[1], "beforeApp") == 0) {
        QStandardPaths::setTestModeEnabled(true);
        const QString dir = ZvFilePath::GetCacheDirPath();
        std::printf("%s\n", QFile::encodeName(dir).constData());
        return ZvFilePath::IsInCacheDir(dir + QStringLiteral("/x")) ? 2 : 0;
    }
    ZvTest::PrepareEnvironment();
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestZvFilePath tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_zvfilepath.moc"
