#include "MediaTrackLists.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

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

private:
    QString touch(const QString& name);
    QString path(const QString& name) const { return m_dir->filePath(name); }
    QScopedPointer<QTemporaryDir> m_dir;
};

void TestMediaTrackLists::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

// A name ending in "/" makes a folder.
QString TestMediaTrackLists::touch(const QString& name)
{
    if (name.endsWith(QLatin1Char('/')))
        return QDir(m_dir->path()).mkpath(name) ? path(name) : QString();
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
    QTest::newRow("first suffix wins") << QStringList{"film.ssa", "film.ass"} << "film.mkv" << "film.ass";
    QTest::newRow("second suffix") << QStringList{"film.ssa"} << "film.mkv" << "film.ssa";
    QTest::newRow("srt is not looked for") << QStringList{"film.srt"} << "film.mkv" << "";
    QTest::newRow("complete base name") << QStringList{"film.part1.ass", "film.ass"}
                                        << "film.part1.mkv" << "film.part1.ass";
    QTest::newRow("none") << QStringList{} << "film.mkv" << "";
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
    QCOMPARE(found, expected.isEmpty() ? QString() : path(expected));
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
    QTest::newRow("switched off") << QStringList{"x.ass"} << "x.ass"
                                  << QVariantMap{{"subtitle_select", ""}}
                                  << QStringList{"x.ass"} << "" << true;
    QTest::newRow("empty parts and deleted files skipped")
        << QStringList{"a.ass"} << "" << QVariantMap{{"subtitle_list", "a.ass;;b.ass"}}
        << QStringList{"a.ass"} << "" << false;
    QTest::newRow("remembered choice beats automatic")
        << QStringList{"x.ass", "b.ass"} << "x.ass"
        << QVariantMap{{"subtitle_list", "x.ass;b.ass"}, {"subtitle_select", "b.ass"}}
        << QStringList{"x.ass", "b.ass"} << "b.ass" << false;
    QTest::newRow("choice no longer there")
        << QStringList{"x.ass"} << "x.ass"
        << QVariantMap{{"subtitle_list", "b.ass"}, {"subtitle_select", "b.ass"}}
        << QStringList{"x.ass"} << "x.ass" << false;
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
    auto inFolder = [this](const QString& names) {
        QStringList parts;
        for (const QString& n : names.split(';'))
            parts << (n.isEmpty() ? n : path(n));
        return parts.join(';');
    };
    MediaTrackLists lists;
    for (auto it = props.cbegin(); it != props.cend(); ++it)
        lists.properties.insert(it.key(), inFolder(it.value().toString()));
    lists.subtitles.append(MediaTrackLists::SubtitleEntry("old.ass"));

    const MediaTrackLists::SubtitleChoice choice =
        lists.RebuildSubtitles(automatic.isEmpty() ? QString() : path(automatic));
    QStringList paths;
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
    lists.subtitles.append(MediaTrackLists::SubtitleEntry(x));

    QVERIFY(lists.AddSubtitle(y));
    QCOMPARE(lists.subtitles.size(), 2);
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
    QVERIFY(!MediaTrackLists::TrackEntry("t", QVariant()).value("id").isValid());
    const QVariantMap sub = MediaTrackLists::SubtitleEntry("/m/film.ass");
    QCOMPARE(sub.value("title").toString(), QString("film.ass"));
    QCOMPARE(sub.value("path").toString(), QString("/m/film.ass"));
}

ZV_TEST_MAIN(TestMediaTrackLists)
#include "tst_mediatracklists.moc"
