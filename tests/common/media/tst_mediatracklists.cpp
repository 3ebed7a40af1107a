/*
 * Checks how the subtitle entries of a media are gathered, which one is shown at the start, and
 * how a choice is stored and taken back. The tests fill the properties map of a MediaTrackLists,
 * and in places its embedded tracks, call RebuildSubtitles or the choice methods, then compare the
 * entries, the returned choice and the map. The map is the stored record: "subtitle_list" holds
 * file paths joined by ";", and "subtitle_select" holds a path, an "embedded:N" token, or an empty
 * string for subtitles switched off. Tests that need files make them empty in a temporary folder,
 * so what counts is names and order, not contents.
 */
#include "MediaTrackLists.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// Qt Test runs the private slots as tests, except that init() runs before each test and each data
// row, and a slot ending in _data supplies the rows of the test it is named after.
class TestMediaTrackLists : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void findSubtitleFile_data();
    void findSubtitleFile();
    void buildSubtitleList_data();
    void buildSubtitleList();
    void addSubtitle();
    void entries();
    void embeddedTracks_data();
    void embeddedTracks();
    void tokens();
    void droppedTrackChoice_data();
    void droppedTrackChoice();

private:
    QString touch(const QString& name);
    // Only builds the full path; the file need not exist, which lets rows name files that are
    // missing.
    QString path(const QString& name) const { return m_dir->filePath(name); }
    // Owns the folder of the current row; deleting the object removes the folder with its files.
    QScopedPointer<QTemporaryDir> m_dir;
};

void TestMediaTrackLists::init()
{
    // Replacing the folder for each row keeps files apart: a film.ass left by an earlier row would
    // otherwise be found in the row "none".
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

// A name ending in "/" makes a folder.
QString TestMediaTrackLists::touch(const QString& name)
{
    // mkpath reports success as a bool, so both branches turn failure into an empty string, which
    // callers can check in the same way.
    if (name.endsWith(QLatin1Char('/')))
        return QDir(m_dir->path()).mkpath(name) ? path(name) : QString();
    // Opening for writing creates the empty file; the QFile closes it when it goes out of scope.
    QFile file(path(name));
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    return file.fileName();
}

void TestMediaTrackLists::findSubtitleFile_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("media");
    QTest::addColumn<QString>("expected");
    QTest::newRow("beside") << QStringList{"film.ass"} << "film.mkv" << "film.ass";
    // The files are made in the opposite order, so the result must come from the order of the
    // suffixes passed in, ass before ssa, and not from the folder.
    QTest::newRow("first suffix wins") << QStringList{"film.ssa", "film.ass"} << "film.mkv" << "film.ass";
    QTest::newRow("second suffix") << QStringList{"film.ssa"} << "film.mkv" << "film.ssa";
    QTest::newRow("srt is not looked for") << QStringList{"film.srt"} << "film.mkv" << "";
    // Only the last suffix is cut off: film.part1.mkv gives film.part1. Cutting at the first dot
    // would give film and pick film.ass, which is there to catch that.
    QTest::newRow("complete base name") << QStringList{"film.part1.ass", "film.ass"}
                                        << "film.part1.mkv" << "film.part1.ass";
    QTest::newRow("none") << QStringList{} << "film.mkv" << "";
    // The folder film.ass matches the first suffix, yet the search must go on to the second one
    // and return film.ssa.
    QTest::newRow("a folder is no subtitle file") << QStringList{"film.ass/", "film.ssa"} << "film.mkv" << "film.ssa";
}

void TestMediaTrackLists::findSubtitleFile()
{
    QFETCH(QStringList, files);
    QFETCH(QString, media);
    QFETCH(QString, expected);
    for (const QString& f : files)
        QVERIFY(!touch(f).isEmpty());
    const QString found = MediaTrackLists::FindSubtitleFile(path(media), {"ass", "ssa"});
    // An empty expectation is not passed to path(), which would turn it into the path of the
    // folder itself.
    QCOMPARE(found, expected.isEmpty() ? QString() : path(expected));
    // Without a media path there is nothing to look beside, so the result is empty.
    QVERIFY(MediaTrackLists::FindSubtitleFile(QString(), {"ass"}).isEmpty());
}

void TestMediaTrackLists::buildSubtitleList_data()
{
    QTest::addColumn<QStringList>("files");    // files that exist
    QTest::addColumn<QString>("automatic");    // found beside the media
    QTest::addColumn<QVariantMap>("props");    // names stand for paths in the folder
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("show");
    QTest::addColumn<bool>("off");

    QTest::newRow("automatic only") << QStringList{"x.ass"} << "x.ass" << QVariantMap()
                                    << QStringList{"x.ass"} << "x.ass" << false;
    // The key is present with an empty value. That differs from the row above, where the key is
    // absent and the automatic file is shown.
    QTest::newRow("switched off") << QStringList{"x.ass"} << "x.ass"
                                  << QVariantMap{{"subtitle_select", ""}}
                                  << QStringList{"x.ass"} << "" << true;
    // b.ass is named in the record but never created, and the double ";" gives an empty part; just
    // a.ass remains. Being listed does not make a file shown: show stays empty while off is false.
    QTest::newRow("empty parts and deleted files skipped")
        << QStringList{"a.ass"} << "" << QVariantMap{{"subtitle_list", "a.ass;;b.ass"}}
        << QStringList{"a.ass"} << "" << false;
    // x.ass is both the automatic file and part of the stored list, but is listed once.
    QTest::newRow("remembered choice beats automatic")
        << QStringList{"x.ass", "b.ass"} << "x.ass"
        << QVariantMap{{"subtitle_list", "x.ass;b.ass"}, {"subtitle_select", "b.ass"}}
        << QStringList{"x.ass", "b.ass"} << "b.ass" << false;
    // The remembered b.ass no longer exists, so it is neither listed nor shown, and the choice
    // falls back to the automatic file. This does not count as switched off.
    QTest::newRow("choice no longer there")
        << QStringList{"x.ass"} << "x.ass"
        << QVariantMap{{"subtitle_list", "b.ass"}, {"subtitle_select", "b.ass"}}
        << QStringList{"x.ass"} << "x.ass" << false;
    // A file named twice in the stored list stays twice; the list is neither sorted nor stripped
    // of repeats.
    QTest::newRow("loaded files keep their order")
        << QStringList{"c.srt", "a.ass"} << ""
        << QVariantMap{{"subtitle_list", "c.srt;a.ass;c.srt"}}
        << QStringList{"c.srt", "a.ass", "c.srt"} << "" << false;
    QTest::newRow("a folder is no subtitle file")
        << QStringList{"b.ass/"} << "" << QVariantMap{{"subtitle_list", "b.ass"}, {"subtitle_select", "b.ass"}}
        << QStringList{} << "" << false;
}

void TestMediaTrackLists::buildSubtitleList()
{
    QFETCH(QStringList, files);
    QFETCH(QString, automatic);
    QFETCH(QVariantMap, props);
    QFETCH(QStringList, listed);
    QFETCH(QString, show);
    QFETCH(bool, off);
    for (const QString& f : files)
        QVERIFY(!touch(f).isEmpty());
    // Turns the short names of a row into full paths part by part. Empty parts stay empty:
    // "a.ass;;b.ass" keeps its gap, and an empty "subtitle_select" still means off instead of
    // becoming the folder's path.
    auto inFolder = [this](const QString& names) {
        QStringList parts;
        for (const QString& n : names.split(';'))
            parts << (n.isEmpty() ? n : path(n));
        return parts.join(';');
    };
    MediaTrackLists lists;
    for (auto it = props.cbegin(); it != props.cend(); ++it)
        lists.properties.insert(it.key(), inFolder(it.value().toString()));
    // A leftover entry from an earlier media. No row expects old.ass, so the rebuild has to
    // replace the list and not append to it.
    lists.subtitles.append(MediaTrackLists::SubtitleEntry("old.ass"));

    const MediaTrackLists::SubtitleChoice choice =
        lists.RebuildSubtitles(automatic.isEmpty() ? QString() : path(automatic));
    QStringList paths;
    // Entries hold full paths in a folder whose name changes with each row, so the file names
    // alone are compared.
    for (const QVariant& e : qAsConst(lists.subtitles))
        paths << QFileInfo(e.toMap().value("path").toString()).fileName();
    QCOMPARE(paths, listed);
    QCOMPARE(choice.off, off);
    QCOMPARE(choice.show, show.isEmpty() ? QString() : path(show));
}

void TestMediaTrackLists::addSubtitle()
{
    const QString x = touch("x.ass");
    const QString y = touch("y.srt");
    MediaTrackLists lists;
    lists.properties.insert("path", "film.mkv");
    // x is put in the entries but not in "subtitle_list".
    lists.subtitles.append(MediaTrackLists::SubtitleEntry(x));

    QVERIFY(lists.AddSubtitle(y));
    QCOMPARE(lists.subtitles.size(), 2);
    // The stored list has x too, though the property was not set before: it is written from all
    // file entries, not just extended by the new file.
    QCOMPARE(lists.properties.value("subtitle_list").toString(), x + ";" + y);
    QCOMPARE(lists.properties.value("path").toString(), QString("film.mkv"));

    // the same file again, also under another form of its path: nothing changes
    QVERIFY(!lists.AddSubtitle(y));
    QVERIFY(!lists.AddSubtitle(m_dir->path() + "/./y.srt"));
    QCOMPARE(lists.subtitles.size(), 2);
    QCOMPARE(lists.properties.value("subtitle_list").toString(), x + ";" + y);
}

void TestMediaTrackLists::entries()
{
    const QVariantMap track = MediaTrackLists::TrackEntry(QString(), 3);
    QCOMPARE(track.value("title").toString(), QString());
    QCOMPARE(track.value("id").toInt(), 3);
    // An unset id has to stay invalid. Read with toInt() it would give 0, which is also the id of
    // a real track.
    QVERIFY(!MediaTrackLists::TrackEntry("t", QVariant()).value("id").isValid());
    const QVariantMap sub = MediaTrackLists::SubtitleEntry("/m/film.ass");
    QCOMPARE(sub.value("title").toString(), QString("film.ass"));
    QCOMPARE(sub.value("path").toString(), QString("/m/film.ass"));
}

// The media's own tracks, listed before the files by title, language and kind; what is shown at
// the start. "x.ass" stands for the file beside the media, "b.ass" for a loaded one.
void TestMediaTrackLists::embeddedTracks_data()
{
    QTest::addColumn<bool>("automatic");    // x.ass lies beside the media
    QTest::addColumn<QVariantMap>("props"); // "subtitle_select" as stored (a file name or a token)
    QTest::addColumn<int>("defaultTrack");  // the track flagged as default; -1: none
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("show");

    // The expected order is the media's tracks by number, then the file beside the media, then the
    // loaded files.
    const QStringList all{"embedded:0", "embedded:1", "embedded:2", "x.ass", "b.ass"};
    const QStringList noFile{"embedded:0", "embedded:1", "embedded:2", "b.ass"};
    const QVariantMap loaded{{"subtitle_list", "b.ass"}};
    QVariantMap second = loaded;
    second.insert("subtitle_select", "embedded:1");
    QVariantMap off = loaded;
    off.insert("subtitle_select", "");
    QVariantMap file = loaded;
    file.insert("subtitle_select", "b.ass");
    QVariantMap gone = loaded;
    gone.insert("subtitle_select", "embedded:7");

    QTest::newRow("nothing chosen, nothing default") << false << loaded << -1 << noFile << "";
    QTest::newRow("default track shown") << false << loaded << 2 << noFile << "embedded:2";
    // Order of preference with nothing stored: the file beside the media, then the default track,
    // then nothing.
    QTest::newRow("file beside wins over default") << true << loaded << 2 << all << "x.ass";
    QTest::newRow("chosen track restored") << true << second << 2 << all << "embedded:1";
    // The stored empty choice also outranks track 0, which is flagged as default in this row.
    QTest::newRow("switched off stays off") << false << off << 0 << noFile << "";
    QTest::newRow("chosen file restored") << false << file << 0 << noFile << "b.ass";
    // a track not listed (yet, or on this engine) is still asked for: the engine finds it missing
    QTest::newRow("chosen track not listed") << false << gone << -1 << noFile << "embedded:7";
    // a record written before tracks were listed
    QTest::newRow("old record") << true << QVariantMap{{"subtitle_list", "b.ass"}, {"subtitle_select", "b.ass"}} << 1
                                << all << "b.ass";
}

void TestMediaTrackLists::embeddedTracks()
{
    QFETCH(bool, automatic);
    QFETCH(QVariantMap, props);
    QFETCH(int, defaultTrack);
    QFETCH(QStringList, listed);
    QFETCH(QString, show);
    // x.ass is created in every row, even where it is not listed. RebuildSubtitles learns of it
    // through its argument alone, so with automatic false it must not appear.
    const QString x = touch("x.ass");
    touch("b.ass");
    // Only names ending in .ass become paths; tokens and the empty string pass through unchanged,
    // so the same helper serves the stored values and the expected result.
    auto full = [this](const QString& name) { return name.endsWith(".ass") ? path(name) : name; };

    MediaTrackLists lists;
    for (auto it = props.cbegin(); it != props.cend(); ++it)
        lists.properties.insert(it.key(), full(it.value().toString()));
    EmbeddedSubtitles::Track signs;
    signs.number = 0;
    signs.title = "Signs";
    signs.language = "eng";
    signs.codec = "ass";
    EmbeddedSubtitles::Track dialogue;
    dialogue.number = 1;
    dialogue.language = "fre";
    dialogue.codec = "subrip";
    EmbeddedSubtitles::Track picture;
    picture.number = 2;
    picture.codec = "dvd_subtitle";
    picture.picture = true;
    lists.embedded = {signs, dialogue, picture};
    // The reference matters, since a copy would leave the flags in the list unset. With
    // defaultTrack at -1 no number matches and no track is the default.
    for (EmbeddedSubtitles::Track& t : lists.embedded)
        t.isDefault = t.number == defaultTrack;

    const MediaTrackLists::SubtitleChoice choice = lists.RebuildSubtitles(automatic ? x : QString());
    QStringList paths;
    for (const QVariant& e : qAsConst(lists.subtitles)) {
        const QString p = e.toMap().value("path").toString();
        // Tokens are kept whole; QFileInfo is for the real paths, whose folder differs from row to
        // row.
        paths << (p.startsWith("embedded:") ? p : QFileInfo(p).fileName());
    }
    QCOMPARE(paths, listed);
    QCOMPARE(choice.show, full(show));

    // the entries: title, language and kind as the media states them
    const QVariantMap first = lists.subtitles.at(0).toMap();
    QCOMPARE(first.value("title").toString(), QString("Signs"));
    QCOMPARE(first.value("language").toString(), QString("eng"));
    QCOMPARE(first.value("embedded").toInt(), 0);
    QCOMPARE(first.value("picture").toBool(), false);
    const QVariantMap untitled = lists.subtitles.at(1).toMap();
    QCOMPARE(untitled.value("title").toString(), QString());
    QCOMPARE(untitled.value("language").toString(), QString("fre"));
    QCOMPARE(lists.subtitles.at(2).toMap().value("picture").toBool(), true);

    // a file loaded later is kept in "subtitle_list"; the tracks never are
    QVERIFY(lists.AddSubtitle(touch("c.srt")));
    // The file beside the media enters the stored list as well once a file is added. When there is
    // none, the filter drops the empty first part, so the expected text is "b.ass;c.srt" in full
    // paths and not one starting with ";".
    QCOMPARE(lists.properties.value("subtitle_list").toString(),
             QStringList({automatic ? x : QString(), path("b.ass"), path("c.srt")}).filter(QRegExp(".+")).join(';'));
}

void TestMediaTrackLists::tokens()
{
    QCOMPARE(EmbeddedSubtitles::Token(0), QString("embedded:0"));
    QCOMPARE(EmbeddedSubtitles::NumberOf("embedded:0"), 0);
    QCOMPARE(EmbeddedSubtitles::NumberOf("embedded:12"), 12);
    // Anything but the exact prefix followed by plain digits is no token and gives -1, which no
    // track uses because numbers start at 0. A path that merely contains "embedded:1" has to
    // remain a file, and signs, spaces or trailing letters are refused.
    for (const char* other : {"", "embedded:", "embedded:-1", "embedded:1x", "embedded:+1", "embedded: 1",
                              "/films/embedded:1", "film.ass", "file:///embedded:1"})
        QCOMPARE(EmbeddedSubtitles::NumberOf(other), -1);
}

void TestMediaTrackLists::droppedTrackChoice_data()
{
    QTest::addColumn<QVariant>("before"); // "subtitle_select" before; invalid: not present
    QTest::addColumn<bool>("another");    // a second track chosen while the first is read
    // An invalid value means the key is absent, while the empty string in the next row means a
    // present key that switches subtitles off. The two must come back as different states.
    QTest::newRow("nothing chosen") << QVariant() << false;
    QTest::newRow("subtitles off") << QVariant(QString()) << false;
    QTest::newRow("a file") << QVariant("/m/a.ass") << false;
    QTest::newRow("another track") << QVariant("embedded:0") << false;
    QTest::newRow("a file, then two tracks") << QVariant("/m/a.ass") << true;
}

// A track that is not shown leaves the choice made before it, and is not taken again by itself
// as the media's default track.
void TestMediaTrackLists::droppedTrackChoice()
{
    QFETCH(QVariant, before);
    QFETCH(bool, another);
    MediaTrackLists lists;
    EmbeddedSubtitles::Track track;
    track.number = 1;
    track.isDefault = true;
    lists.embedded = {track};
    if (before.isValid())
        lists.properties.insert("subtitle_select", before);
    lists.ChooseEmbedded("embedded:1", false);
    QVERIFY(lists.IsChosen("embedded:1"));
    if (another) {
        // The first track is itself still a pending choice here. Dropping the second must lead
        // back to /m/a.ass, the choice before both, and not to embedded:1.
        lists.ChooseEmbedded("embedded:2", true);
        lists.DropEmbeddedChoice("embedded:1"); // no longer chosen: nothing changes
        QVERIFY(lists.IsChosen("embedded:2"));
        lists.DropEmbeddedChoice("embedded:2");
    } else {
        lists.DropEmbeddedChoice("embedded:1");
    }
    // The presence of the key is checked apart from its value, because value() returns an invalid
    // QVariant for a missing key too.
    QCOMPARE(lists.properties.contains("subtitle_select"), before.isValid());
    QCOMPARE(lists.properties.value("subtitle_select"), before);
    // With the key gone, the default track would normally be picked, as in the row "default track
    // shown"; having been dropped, it must not be. In the other rows a stored choice is back, so
    // this does not arise.
    if (!before.isValid()) // the default track is listed, not shown again
        QCOMPARE(lists.RebuildSubtitles(QString()).show, QString());

    // at the next media's start, a track chosen then has nothing chosen before it
    lists.ForgetEmbeddedChoices();
    // The record already names the track that is chosen next. Dropping it must remove the key
    // rather than restore the same token, or the track would be asked for again.
    lists.properties = QVariantMap{{"subtitle_select", "embedded:1"}};
    lists.ChooseEmbedded("embedded:1", true);
    lists.DropEmbeddedChoice("embedded:1");
    QVERIFY(!lists.properties.contains("subtitle_select"));
    QCOMPARE(lists.RebuildSubtitles(QString()).show, QString());
}

ZV_TEST_MAIN(TestMediaTrackLists)
#include "tst_mediatracklists.moc"
