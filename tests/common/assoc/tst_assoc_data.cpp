/*
 * Cross-checks the shipped association data: the two JSON tables, the configured desktop entry,
 * the MIME package and the lists compiled into the player have to agree. initTestCase parses the
 * domestic table once into a member that the later tests walk; QtTest runs it first and skips the
 * rest if it fails. The helpers read their files afresh on each call and return empty results for
 * a file that cannot be opened, so a missing file shows up as a failed comparison. The global
 * table is checked last against a list derived from the domestic one, order included.
 */
#include "AssocTestUtil.h"
#include "ZvAV.h"
#include "ZvAssoc.h"
#include "TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

namespace {

const QString kSource = QStringLiteral(ZV_SOURCE_DIR);
const QString kBuild = QStringLiteral(ZV_BUILD_DIR);
const QString kBundleId = QStringLiteral(ZV_BUNDLE_ID);

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList Sorted(QSet<QString> set)
{
    // A QSet has no defined order; sorting makes two equal sets compare equal as lists and keeps
    // the failure output readable.
    QStringList list = set.values();
    list.sort();
    return list;
}

QString DesktopEntryPath()
{
    return kBuild + QStringLiteral("/desktop/") + kBundleId + QStringLiteral(".desktop");
}

// The value of a key of the desktop entry as the build configured it.
QString DesktopValue(const QString& key)
{
    for (const QByteArray& line : ReadAll(DesktopEntryPath()).split('\n')) {
        // Matching the key together with '=' keeps a localized key such as Name[de] from answering
        // for Name. For "Icon=abc" the key has 4 characters, so mid(5) yields "abc". The first
        // match wins, whatever group it is in.
        if (line.startsWith(key.toUtf8() + '='))
            return QString::fromUtf8(line.mid(key.size() + 1));
    }
    return QString();
}

// suffix -> the types the shared MIME database gives it by glob.
QMultiHash<QString, QString> SystemGlobs()
{
    QMultiHash<QString, QString> globs;
    for (const QByteArray& line : ReadAll(QStringLiteral("/usr/share/mime/globs2")).split('\n')) {
        // A line reads weight:type:glob, so "50:video/mp4:*.mp4" is stored as mp4 -> video/mp4.
        // Globs that do not start with "*." are left out, and one suffix may collect several
        // types, hence the multi-hash.
        const QList<QByteArray> parts = line.split(':');
        if (parts.size() >= 3 && parts.at(2).startsWith("*."))
            globs.insert(QString::fromUtf8(parts.at(2).mid(2)).toLower(), QString::fromUtf8(parts.at(1)));
    }
    return globs;
}

// type -> glob suffixes of the player's MIME package.
QMultiHash<QString, QString> PackageGlobs()
{
    QMultiHash<QString, QString> globs;
    QXmlStreamReader xml(ReadAll(kSource + QStringLiteral("/res/desktop/zvplayer-mime.xml")));
    // Remembers the enclosing mime-type while its glob children are read, since a glob element
    // does not carry the type itself. A pattern "*.m1v" is stored as "m1v".
    QString type;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("mime-type"))
            type = xml.attributes().value(QLatin1String("type")).toString();
        else if (xml.name() == QLatin1String("glob"))
            globs.insert(type, xml.attributes().value(QLatin1String("pattern")).toString().mid(2));
    }
    // Malformed XML only prints a warning here; the globs read up to that point are still
    // returned, and the comparison of used and declared types has to notice the rest.
    if (xml.hasError())
        qWarning() << xml.errorString();
    return globs;
}

} // namespace

class TestAssocData : public QObject
{
    Q_OBJECT

    QJsonArray table;

private slots:
    void initTestCase()
    {
        QJsonParseError error;
        const QJsonDocument doc =
            QJsonDocument::fromJson(ReadAll(kSource + QStringLiteral("/res/conf/domestic/setting/assoc.json")), &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        QVERIFY(doc.isArray());
        table = doc.array();
    }

    // The allow-list, the desktop entry's MimeType and the table's types are one set, and
    // every suffix the player plays has exactly one entry.
    void oneSetOfTypes()
    {
        QSet<QString> allowed;
        for (const QString& t : ZvAssoc::SupportedContentTypes())
            allowed << t;
        QSet<QString> inEntry;
        // The MimeType list ends each item with a semicolon, so a plain split would add an empty
        // type to the set.
        for (const QString& t : DesktopValue(QStringLiteral("MimeType")).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            inEntry << t;
        QSet<QString> inTable;
        QStringList names;
        for (const QJsonValue& v : table) {
            const QJsonObject e = v.toObject();
            names << e.value(QStringLiteral("name")).toString();
            const QString type = e.value(QStringLiteral("content_type")).toString();
            if (!type.isEmpty())
                inTable << type;
            QCOMPARE(e.value(QStringLiteral("bundle_id")).toString(), kBundleId);
            // The default of -1 makes a missing or non-numeric state fail instead of passing for a
            // real value.
            QCOMPARE(e.value(QStringLiteral("state")).toInt(-1), 1);
            // names.last() is the name appended a few lines above, so an entry named mp4 must
            // carry ".mp4".
            QCOMPARE(e.value(QStringLiteral("file_ext")).toString(), QLatin1Char('.') + names.last());
        }
        // Comparing whole sets works in both directions: a type missing from the entry fails, and
        // so does one that the code would refuse.
        QCOMPARE(Sorted(inEntry), Sorted(allowed));
        QCOMPARE(Sorted(inTable), Sorted(allowed));

        // A fixed count, to be changed together with the table. The next line catches duplicates,
        // because a set built from the names shrinks when one repeats.
        QCOMPARE(names.size(), 93);
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
        QStringList played = ZvAV::GetAllMediaSuffix(false);
        QStringList expectedNames = played;
        // spx has a table entry on top of what GetAllMediaSuffix(false) returns. Both lists are
        // sorted before they are compared, so the order of the domestic table is not checked here.
        expectedNames << QStringLiteral("spx");
        expectedNames.sort();
        names.sort();
        QCOMPARE(names, expectedNames);
    }

    // Each suffix gets the type the shared MIME database gives it; a suffix it does not know
    // gets the player's own type, declared with that glob in the shipped package; the few that
    // cannot be claimed safely get none.
    void typesMatchTheMimeDatabase()
    {
        const QMultiHash<QString, QString> system = SystemGlobs();
        // With an empty database the check that a suffix is unknown to it would pass without
        // proving anything.
        QVERIFY(!system.isEmpty());
        const QMultiHash<QString, QString> package = PackageGlobs();
        QSet<QString> packageTypesUsed;
        QStringList untyped;
        for (const QJsonValue& v : table) {
            const QJsonObject e = v.toObject();
            const QString name = e.value(QStringLiteral("name")).toString();
            const QString type = e.value(QStringLiteral("content_type")).toString();
            // Three cases: no type, which is only collected; a type of the player's own; and a
            // type that must be among those the database lists for the suffix.
            if (type.isEmpty()) {
                untyped << name;
            } else if (type.contains(QLatin1String("/x-zvplayer-"))) {
                QVERIFY2(!system.contains(name), qPrintable(name + " is known to the MIME database"));
                // One type of our own serves exactly one suffix: video/x-zvplayer-m1v must have
                // the single glob m1v. A second glob under the same type fails here.
                QCOMPARE(package.values(type), QStringList{name});
                QVERIFY(type.startsWith(ZvAV::IsVideoSuffix(name) ? QLatin1String("video/") : QLatin1String("audio/")));
                packageTypesUsed << type;
            } else {
                QVERIFY2(system.values(name).contains(type), qPrintable(name + " -> " + type));
            }
        }
        // The key range repeats a key for each of its values, and the set folds them. A type that
        // the package declares but no table entry uses fails as well.
        QCOMPARE(Sorted(packageTypesUsed), Sorted(QSet<QString>(package.keyBegin(), package.keyEnd())));
        // Listed in table order, so moving one of these entries in the JSON changes the
        // expectation too.
        QCOMPARE(untyped, (QStringList{"rt", "smil", "scm", "mod", "spx"}));
    }

    // The global edition's table: the domestic names less the types it does not offer, plus rp
    // and dat; every type as the domestic table gives it, under the edition's own handler.
    void globalTable()
    {
        QJsonParseError error;
        const QJsonDocument doc =
            QJsonDocument::fromJson(ReadAll(kSource + QStringLiteral("/res/conf/global/setting/assoc.json")), &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        QVERIFY(doc.isArray());
        const QJsonArray global = doc.array();
        const QString bundleId =
            QJsonDocument::fromJson(ReadAll(kSource + QStringLiteral("/res/conf/global/product.json")))
                .object()
                .value(QStringLiteral("bundle_id"))
                .toString();
        QVERIFY(ZvAssoc::IsValidBundleId(bundleId));

        QHash<QString, QString> domesticTypes;
        QStringList expected;
        // m4r is in this list although the global table has it: it is taken out of its domestic
        // place and put back right after m4b below.
        const QStringList dropped{"hevc", "webm", "wtv", "voc", "sph", "ircam", "spx", "m4r"};
        for (const QJsonValue& v : table) {
            const QString name = v.toObject().value(QStringLiteral("name")).toString();
            // Stored before the dropped names are skipped, so the type of m4r is still compared
            // with the domestic one further down.
            domesticTypes.insert(name, v.toObject().value(QStringLiteral("content_type")).toString());
            if (dropped.contains(name))
                continue;
            expected << name;
            // Additions are tied to a neighbour because the final comparison respects order: rp
            // has to follow rmvb, and dat has to follow qt.
            if (name == QLatin1String("rmvb"))
                expected << QStringLiteral("rp");
            else if (name == QLatin1String("qt"))
                expected << QStringLiteral("dat");
            else if (name == QLatin1String("m4b"))
                expected << QStringLiteral("m4r");
        }
        // 93 domestic names, less the 8 dropped, plus rp, dat and the moved m4r, make 88.
        QCOMPARE(expected.size(), 88);

        QStringList names;
        QStringList untyped;
        for (const QJsonValue& v : global) {
            const QJsonObject e = v.toObject();
            const QString name = e.value(QStringLiteral("name")).toString();
            const QString type = e.value(QStringLiteral("content_type")).toString();
            names << name;
            QCOMPARE(e.value(QStringLiteral("state")).toInt(-1), 1);
            QCOMPARE(e.value(QStringLiteral("bundle_id")).toString(), bundleId);
            QCOMPARE(e.value(QStringLiteral("app_name")).toString(), QStringLiteral("ZvPlayer"));
            QCOMPARE(e.value(QStringLiteral("exe_path")).toString(), QStringLiteral("ZvPlayer.exe"));
            QCOMPARE(e.value(QStringLiteral("file_ext")).toString(), QLatin1Char('.') + name);
            QCOMPARE(e.value(QStringLiteral("icon_path")).toString(), QStringLiteral("icon/%1.ico").arg(name));
            // The audio list decides the wording, so a name in it such as mp3 is described as "MP3
            // Audio File" and every other name as a video file.
            const bool audio = ZvAV::GetAllAudioSuffix(false).contains(name);
            QCOMPARE(e.value(QStringLiteral("doc_describe")).toString(),
                     name.toUpper() + (audio ? QStringLiteral(" Audio File") : QStringLiteral(" Video File")));
            if (type.isEmpty())
                untyped << name;
            else
                QVERIFY2(ZvAssoc::IsSupportedContentType(type), qPrintable(name + " -> " + type));
            // rp and dat have no domestic counterpart; they are covered by the list of untyped
            // names instead.
            if (domesticTypes.contains(name))
                QCOMPARE(type, domesticTypes.value(name));
        }
        QCOMPARE(names, expected);
        // rp is a picture format and dat any data file to the MIME database: never claimed.
        QCOMPARE(untyped, (QStringList{"rp", "rt", "smil", "scm", "dat", "mod"}));
    }

    void desktopEntry()
    {
        const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
        QVERIFY2(!validator.isEmpty(), "desktop-file-validate is missing (scripts/install-deps.sh)");
        QProcess p;
        // Merging the channels puts the validator's errors and warnings into one text, which the
        // check below requires to be empty. A warning with exit code 0 therefore fails as well.
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(validator, {DesktopEntryPath()});
        QVERIFY(p.waitForFinished(20000));
        const QByteArray output = p.readAll();
        QVERIFY2(p.exitCode() == 0 && output.trimmed().isEmpty(), output.constData());

        // %F is the field code for a list of files, so one start of the player can receive several
        // selected files.
        QCOMPARE(DesktopValue(QStringLiteral("Exec")), QStringLiteral("ZvPlayer %F"));
        QCOMPARE(DesktopValue(QStringLiteral("Icon")), kBundleId);
        QCOMPARE(DesktopValue(QStringLiteral("Categories")), QStringLiteral("AudioVideo;Player;Video;"));
        QVERIFY(ZvAssoc::IsValidBundleId(kBundleId));
    }
};

// The include below supplies the meta-object code of the test class, which is needed here because
// a class with Q_OBJECT is defined in a .cpp file.
ZV_TEST_MAIN(TestAssocData)
#include "tst_assoc_data.moc"
