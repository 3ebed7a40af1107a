/*
 * Installs the build tree into a temporary prefix with cmake, inspects the result, then offers the
 * prefix's share folder as a system data folder and applies the domestic table against it. QtTest
 * runs the slots in the order they are declared, and the second test needs the files that the
 * first one installed. The prefix belongs to the test object, so it lasts through both and is
 * deleted afterwards.
 */
#include "AssocTestUtil.h"
#include "FileAssocHelper.h"
#include "ZvAssoc.h"
#include "TestSupport.h"

#include <QImage>

namespace {
const QString kSource = QStringLiteral(ZV_SOURCE_DIR);
const QString kBundleId = QStringLiteral(ZV_BUNDLE_ID);
const QString kDesktopId = kBundleId + QStringLiteral(".desktop");

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

// An install of this build tree to a scratch prefix, and the player made the default handler
// from there as a user would.
class TestAssocInstall : public QObject
{
    Q_OBJECT

    QTemporaryDir prefix;

private slots:
    void installsToPrefix()
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // CMake puts DESTDIR in front of the prefix, so a value inherited from a packaging shell
        // would send the files somewhere else.
        env.remove(QStringLiteral("DESTDIR"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(ZV_CMAKE_COMMAND),
                {QStringLiteral("--install"), QStringLiteral(ZV_BUILD_DIR), QStringLiteral("--prefix"), prefix.path()});
        QVERIFY(p.waitForFinished(120000));
        const QByteArray log = p.readAll();
        QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, log.constData());

        const QString root = prefix.path();
        QVERIFY(QFileInfo(root + QStringLiteral("/bin/ZvPlayer")).isExecutable());
        for (const char* lib : {"ZvUtils", "ZvWidgets", "ZvMedia", "ZvAssoc"})
            QVERIFY2(QFileInfo::exists(root + QStringLiteral("/lib/lib%1.so").arg(QLatin1String(lib))), lib);
        QVERIFY(QFileInfo::exists(root + QStringLiteral("/share/applications/") + kDesktopId));
        // An image that is missing or cannot be decoded has size 0x0, so this one comparison
        // covers presence, format and dimensions.
        QCOMPARE(QImage(root + QStringLiteral("/share/icons/hicolor/256x256/apps/") + kBundleId + QStringLiteral(".png")).size(),
                 QSize(256, 256));
        QCOMPARE(ReadAll(root + QStringLiteral("/share/mime/packages/zvplayer.xml")),
                 ReadAll(kSource + QStringLiteral("/res/desktop/zvplayer-mime.xml")));

        // The install refreshed the prefix's MIME database and desktop cache.
        const QByteArray globs = ReadAll(root + QStringLiteral("/share/mime/globs2"));
        // Each globs2 line starts with a weight, which is why the text is searched for anywhere
        // and not at the start of a line. The message is cut to 400 bytes to keep a failure
        // readable.
        QVERIFY2(globs.contains("video/x-zvplayer-m1v:*.m1v"), globs.left(400).constData());
        QVERIFY(ReadAll(root + QStringLiteral("/share/applications/mimeinfo.cache")).contains(kDesktopId.toUtf8()));

        // The installed program and libraries find the libraries of the system in lib/ beside
        // bin/, not in the build tree.
        QStringList binaries{root + QStringLiteral("/bin/ZvPlayer")};
        for (const QFileInfo& lib : QDir(root + QStringLiteral("/lib")).entryInfoList({QStringLiteral("libZv*.so")}))
            binaries << lib.filePath();
        for (const QString& binary : binaries) {
            QProcess ldd;
            ldd.start(QStringLiteral("ldd"), {binary});
            QVERIFY(ldd.waitForFinished(20000));
            for (const QByteArray& line : ldd.readAllStandardOutput().split('\n')) {
                // Applies to every dependency, not just our own libraries, so it has to come
                // before the filter below.
                QVERIFY2(!line.contains("not found"), line.constData());
                const int arrow = line.indexOf("=> ");
                if (!line.contains("libZv") || arrow < 0)
                    continue;
                // Cuts out the path between "=> " and " (". In "libZvMedia.so =>
                // /p/lib/libZvMedia.so (0x1)" the arrow is at 14 and " (" at 37, so 20 characters
                // are taken from position 17.
                const QByteArray resolved = line.mid(arrow + 3, line.indexOf(" (", arrow) - arrow - 3);
                // Both paths are cleaned first, so a library found through bin/../lib still counts
                // as lying in lib.
                QVERIFY2(QDir::cleanPath(QString::fromUtf8(resolved)).startsWith(QDir::cleanPath(root) + QStringLiteral("/lib/")),
                         line.constData());
            }
        }
    }

    // With the prefix's share folder in XDG_DATA_DIRS, applying the shipped table (every
    // entry claimed) makes the player the default of every type, for us and for xdg-mime.
    void applyMakesInstalledPlayerDefault()
    {
        XdgSandbox box;
        // Has to follow the sandbox's constructor, which sets the same variable. /usr/share stays
        // in the list so that the system's own MIME data can still be found.
        qputenv("XDG_DATA_DIRS", QFile::encodeName(prefix.path() + QStringLiteral("/share:/usr/share")));
        box.Install(QStringLiteral("data/applications/vlc.desktop"));
        box.Write(QStringLiteral("config/mimeapps.list"),
                  "# set by hand\n[Default Applications]\nvideo/mp4=vlc.desktop;\n");
        // A baseline: xdg-mime follows the sandbox's list before the change, so a different answer
        // later comes from what we wrote.
        QCOMPARE(XdgMimeDefault(QStringLiteral("video/mp4")), QStringLiteral("vlc.desktop"));

        QVERIFY(ZvAssoc::FileAssocHelper::ExecuteFileExtUserChoice(
            QString(), kSource + QStringLiteral("/res/conf/domestic/setting/assoc.json"), true));
        for (const QString& type : ZvAssoc::SupportedContentTypes())
            QVERIFY2(ZvAssoc::IsDefaultLauncher(kBundleId, type), qPrintable(type));
        // One common type, one declared only by our package, and one with upper-case letters.
        for (const char* type : {"video/mp4", "video/x-zvplayer-m1v", "audio/AMR"})
            QCOMPARE(XdgMimeDefault(QString::fromLatin1(type)), kDesktopId);
        // Only the beginning is compared, since lines for the other types follow. The hand-written
        // comment survives, and vlc moves behind us instead of being lost.
        QVERIFY(ReadAll(box.UserList()).startsWith("# set by hand\n[Default Applications]\n"
                                                   "video/mp4=" + kDesktopId.toUtf8() + ";vlc.desktop;\n"));
    }
};

ZV_TEST_MAIN(TestAssocInstall)
#include "tst_assoc_install.moc"
