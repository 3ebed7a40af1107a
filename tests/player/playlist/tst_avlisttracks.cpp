// Audio tracks stored by earlier versions: libVLC stored its own track ids, the FFmpeg-based
// engine the place in the audio-track list. A store read the first time is marked once, by the
// engine the settings name; entries written since are places and are never read another way.

#include "AVListManager.h"
#include "PlaylistTestUtil.h"
#include "TestSupport.h"
#include "ZvApplication.h"
#include "ZvFilePath.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace PlaylistTest;

namespace {

// One entry as an earlier version wrote it: every member, the track as that version had it.
QJsonObject EarlierEntry(const QString& path, int track)
{
    QJsonObject o;
    o.insert("add_time", 1765000000);
    o.insert("brightness", 0);
    o.insert("channel", 4);
    o.insert("contrast", 0);
    o.insert("duration", 90000);
    o.insert("file_size", 123456);
    o.insert("hue", 0);
    o.insert("is_url", false);
    o.insert("is_video", true);
    o.insert("path", path);
    o.insert("pos", 69000);
    o.insert("ratio", 0);
    o.insert("saturation", 0);
    o.insert("track", track);
    o.insert("valid", true);
    return o;
}

QJsonObject EntryOf(const QString& path)
{
    for (const QJsonValue& v : ReadList()) {
        if (v.toObject().value("path").toString() == path)
            return v.toObject();
    }
    return {};
}

} // namespace

class TestAVListTracks : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init() { ResetStore(); }

    void earlierStoreMarkedOnce_data();
    void earlierStoreMarkedOnce();
    void placesNeverReread();
    void matchedIdStoredAsPlace();
};

// The settings of the runs before: the FFmpeg-based engine.
void TestAVListTracks::initTestCase()
{
    const QString dir = ZvUtils::ZvFilePath::GetCacheDirPath() + QStringLiteral("/setting");
    QVERIFY(QDir().mkpath(dir));
    QFile ini(dir + QStringLiteral("/setting.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write("[Advanced]\ndll_index=1\n");
}

void TestAVListTracks::earlierStoreMarkedOnce_data()
{
    QTest::addColumn<int>("earlier");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("track");   // "track" afterwards
    QTest::addColumn<int>("vlcId");   // the libVLC id still to match; -2: none
    using E = AVListManager::EarlierTrackEngine;
    // the second sound of a film whose libVLC ids are picture 0, sound 1, sound 2
    QTest::newRow("libVLC id") << int(E::Vlc) << 2 << 0 << 2;
    QTest::newRow("libVLC id of an mp4") << int(E::Vlc) << 3 << 0 << 3;
    QTest::newRow("libVLC nothing chosen") << int(E::Vlc) << 0 << 0 << -2;
    QTest::newRow("libVLC no sound") << int(E::Vlc) << -1 << -1 << -2;
    QTest::newRow("FFmpeg place") << int(E::FFmpeg) << 1 << 1 << -2;
    // the settings say the FFmpeg-based engine (initTestCase)
    QTest::newRow("settings") << int(E::FromSettings) << 1 << 1 << -2;
}

void TestAVListTracks::earlierStoreMarkedOnce()
{
    QFETCH(int, earlier);
    QFETCH(int, stored);
    QFETCH(int, track);
    QFETCH(int, vlcId);
    const QString film = QStringLiteral("/films/two languages.mkv");
    const QString other = QStringLiteral("/films/other.mkv");
    WriteList(QJsonDocument(QJsonArray{EarlierEntry(film, stored), EarlierEntry(other, 0)}).toJson());
    {
        AVListManager store(nullptr, AVListManager::EarlierTrackEngine(earlier));
        const AVInfo info = store.GetRecordInfoByIndex(0);
        QCOMPARE(info.value("track").toInt(), track);
        QCOMPARE(info.contains(AVListManager::kTrackVlcIdKey), vlcId != -2);
        if (vlcId != -2)
            QCOMPARE(info.value(AVListManager::kTrackVlcIdKey).toInt(), vlcId);
        QCOMPARE(info.value("pos").toInt(), 69000); // nothing else changes
    }
    // written back once, marked, the rest as it was
    QJsonObject expected = EarlierEntry(film, track);
    expected.insert(AVListManager::kTrackPlaceKey, true);
    if (vlcId != -2)
        expected.insert(AVListManager::kTrackVlcIdKey, vlcId);
    QCOMPARE(EntryOf(film), expected);

    // read again, whatever engine the settings name now: nothing is read another way, and
    // nothing is written
    AVListManager again(nullptr, AVListManager::EarlierTrackEngine::Vlc);
    QCOMPARE(again.GetRecordInfoByIndex(0).value("track").toInt(), track);
    QCOMPARE(again.GetRecordInfoByIndex(0).contains(AVListManager::kTrackVlcIdKey), vlcId != -2);
    again.FlushListConf();
    QCOMPARE(again.WriteCount(), 0);
}

// Entries this version wrote (new ones, chosen tracks) are places from the start, also in a
// store that still holds entries of an earlier version.
void TestAVListTracks::placesNeverReread()
{
    const QString earlier = QStringLiteral("/films/earlier.mkv");
    WriteList(QJsonDocument(QJsonArray{EarlierEntry(earlier, 2)}).toJson());
    const QString added = QStringLiteral("/films/added.mkv");
    const QString chosen = QStringLiteral("/films/chosen.mkv");
    {
        AVListManager store(nullptr, AVListManager::EarlierTrackEngine::FFmpeg);
        store.AddListItem(added, {{"is_video", true}});
        store.AddListItem(chosen, {{"is_video", true}});
        store.UpdateListItemAudio(chosen, {{"channel", 4}, {"track", 2}});
    }
    QCOMPARE(EntryOf(added).value(AVListManager::kTrackPlaceKey), QJsonValue(true));
    QCOMPARE(EntryOf(chosen).value("track").toInt(), 2);
    // an entry of an earlier version merged in by another player later is marked at the next
    // start; the others stay what they are
    QJsonArray list = ReadList();
    list.append(EarlierEntry(QStringLiteral("/films/merged.mkv"), 2));
    WriteList(QJsonDocument(list).toJson());
    AVListManager store(nullptr, AVListManager::EarlierTrackEngine::Vlc);
    const int chosenAt = store.GetIndexByFilePath(chosen);
    QCOMPARE(store.GetRecordInfoByIndex(chosenAt).value("track").toInt(), 2);
    QVERIFY(!store.GetRecordInfoByIndex(chosenAt).contains(AVListManager::kTrackVlcIdKey));
    QCOMPARE(store.GetRecordInfoByIndex(store.GetIndexByFilePath(earlier)).value("track").toInt(), 2);
    const AVInfo merged = store.GetAVInfoByPath(QStringLiteral("/films/merged.mkv"));
    QCOMPARE(merged.value(AVListManager::kTrackVlcIdKey).toInt(), 2);
    QCOMPARE(merged.value("track").toInt(), 0);
}

// The engine's choices come back with the id (not matched yet: the FFmpeg-based engine leaves
// it) or without it (matched, or a track chosen): only then does the id go.
void TestAVListTracks::matchedIdStoredAsPlace()
{
    const QString film = QStringLiteral("/films/two languages.mkv");
    WriteList(QJsonDocument(QJsonArray{EarlierEntry(film, 2)}).toJson());
    AVListManager store(nullptr, AVListManager::EarlierTrackEngine::Vlc);
    AVInfo props = store.GetAVInfoByPath(film);
    props.insert("channel", 1);
    store.UpdateListItemAudio(film, props);
    store.FlushListConf();
    QCOMPARE(EntryOf(film).value(AVListManager::kTrackVlcIdKey).toInt(), 2);
    QCOMPARE(EntryOf(film).value("channel").toInt(), 1);

    props.remove(AVListManager::kTrackVlcIdKey);
    props.insert("track", 1);
    store.UpdateListItemAudio(film, props);
    store.FlushListConf();
    QVERIFY(!EntryOf(film).contains(AVListManager::kTrackVlcIdKey));
    QCOMPARE(EntryOf(film).value("track").toInt(), 1);
    QCOMPARE(EntryOf(film).value(AVListManager::kTrackPlaceKey), QJsonValue(true));
}

// The program's application, whose product gives the settings their defaults.
int main(int argc, char** argv)
{
    ZvTest::PrepareEnvironment();
    ZvApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ZvPlayer"));
    app.InitProduct(QStringLiteral("domestic"));
    TestAVListTracks tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_avlisttracks.moc"
