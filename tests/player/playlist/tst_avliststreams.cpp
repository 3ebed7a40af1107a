// Entries added from a folder (and files added together) are told sound or video by their
// streams soon after they are added, without being played: the name only guesses.

#include "AVListManager.h"
#include "AVListModel.h"
#include "PlayerArguments.h"
#include "LongReads.h"
#include "PlaylistTestUtil.h"
#include "StuckReads.h"
#include "TestSupport.h"
#include "ZvAV.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

#include <sys/stat.h>

using namespace PlaylistTest;

namespace {

QString OpusSound()
{
    return ZvTest::MakeFixture(QStringLiteral("kind_sound.opus"),
                               {"-f", "lavfi", "-i", "sine=frequency=440:duration=2", "-c:a", "libopus"});
}

QString Mp4Sound()
{
    return ZvTest::MakeFixture(QStringLiteral("kind_sound.mp4"),
                               {"-f", "lavfi", "-i", "sine=frequency=440:duration=2", "-c:a", "aac"});
}

bool IsVideoAt(const AVListManager& store, int index)
{
    return store.GetRecordInfoByIndex(index).value(QStringLiteral("is_video")).toBool();
}

int IndexOfName(const AVListManager& store, const QString& name)
{
    for (int i = 0; i < store.GetListCount(); ++i) {
        if (QFileInfo(store.GetRecordInfoByIndex(i).value(QStringLiteral("path")).toString()).fileName() == name)
            return i;
    }
    return -1;
}

} // namespace

class TestAVListStreams : public QObject
{
    Q_OBJECT
private slots:
    void init() { ResetStore(); }

    void folderScanToldByStreams();
    void unreadableKeepsTheGuess();
    void playedKindStands();
    void stuckReadLetGo();
};

// A folder of an .opus, a sound-only .mp4, an .mp3 with a cover picture and a video: the scan
// takes all four, and the list then says sound, sound, sound, video (the .mp4 was taken for a
// video by its name), also in the rows the panel shows. A sound taken for a video gets its
// length too.
void TestAVListStreams::folderScanToldByStreams()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString opus = OpusSound();
    const QString mp4 = Mp4Sound();
    QVERIFY(!opus.isEmpty() && !mp4.isEmpty());
    QVERIFY(QFile::copy(opus, dir.filePath("a song.opus")));
    QVERIFY(QFile::copy(mp4, dir.filePath("b song.mp4")));
    QVERIFY(QFile::copy(ZvTest::Fixture("cover.mp3"), dir.filePath("c cover.mp3")));
    QVERIFY(QFile::copy(ZvTest::Fixture("clip.mp4"), dir.filePath("d film.mp4")));

    const QStringList files = ListFolderMediaFiles(dir.path());
    QCOMPARE(files.size(), 4);
    AVListManager store;
    AVListModel model;
    model.SetupListManager(&store);
    QSignalSpy changed(&store, &AVListManager::SignalListItemChanged);
    store.AddListItems(files);
    QCOMPARE(store.GetListCount(), 4);
    const int opusAt = IndexOfName(store, "a song.opus");
    const int mp4At = IndexOfName(store, "b song.mp4");
    const int mp3At = IndexOfName(store, "c cover.mp3");
    const int filmAt = IndexOfName(store, "d film.mp4");
    QVERIFY(opusAt >= 0 && mp4At >= 0 && mp3At >= 0 && filmAt >= 0);
    // the names' guesses at first
    QVERIFY(IsVideoAt(store, mp4At));
    QCOMPARE(IsVideoAt(store, opusAt), ZvAV::IsVideoSuffix(QStringLiteral("opus")));

    QTRY_VERIFY_WITH_TIMEOUT(!IsVideoAt(store, mp4At), 10000);
    QVERIFY(!IsVideoAt(store, opusAt));
    QVERIFY(!IsVideoAt(store, mp3At));
    QVERIFY(IsVideoAt(store, filmAt));
    // the rows follow, and so does the file
    auto rowIsVideo = [&](int row) {
        return model.data(model.index(row, 0), AVListModel::InfoRole).toMap().value("is_video").toBool();
    };
    QVERIFY(!rowIsVideo(opusAt) && !rowIsVideo(mp4At) && !rowIsVideo(mp3At) && rowIsVideo(filmAt));
    QVERIFY(store.GetRecordInfoByIndex(mp4At).value("duration").toInt() > 1500);
    QVERIFY(store.GetRecordInfoByIndex(opusAt).value("duration").toInt() > 1500);
    store.FlushListConf();
    const QJsonArray list = ReadList();
    QCOMPARE(list.size(), 4);
    QCOMPARE(list.at(mp4At).toObject().value("is_video"), QJsonValue(false));
    QCOMPARE(list.at(filmAt).toObject().value("is_video"), QJsonValue(true));
    // only the guesses that were wrong changed: the .opus and the .mp4, both taken for videos
    QCOMPARE(changed.count(), 2);
    QCOMPARE(QSet<int>({changed.at(0).at(0).toInt(), changed.at(1).at(0).toInt()}), QSet<int>({opusAt, mp4At}));
}

// A file that cannot be read as media, an empty one, a missing one and a FIFO (which no one
// writes: opening it would wait for ever) keep what their names said; an address is never
// opened.
void TestAVListStreams::unreadableKeepsTheGuess()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile text(dir.filePath("notes.mp4"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write(QByteArray(4096, 'x'));
    text.close();
    QFile empty(dir.filePath("empty.opus"));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    const QString fifo = dir.filePath("pipe.mp4");
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString sound = dir.filePath("z last.mp4");
    QVERIFY(QFile::copy(Mp4Sound(), sound));

    AVListManager store;
    QSignalSpy changed(&store, &AVListManager::SignalListItemChanged);
    store.AddListItems(QStringList{dir.filePath("notes.mp4"), dir.filePath("empty.opus"), dir.filePath("gone.mp4"),
                                   QStringLiteral("http://127.0.0.1:9/song.mp4"), fifo, sound});
    QCOMPARE(store.GetListCount(), 6);
    // the last one is read after the others: once it is told, the others were tried
    QTRY_VERIFY_WITH_TIMEOUT(!IsVideoAt(store, 5), 10000);
    QVERIFY(IsVideoAt(store, 0));
    QCOMPARE(IsVideoAt(store, 1), ZvAV::IsVideoSuffix(QStringLiteral("opus")));
    QVERIFY(IsVideoAt(store, 2));
    QVERIFY(IsVideoAt(store, 3));
    QVERIFY(IsVideoAt(store, 4));
    QCOMPARE(changed.count(), 1);
}

// What the player found when it played the file stands over a later header read.
void TestAVListStreams::playedKindStands()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString first = dir.filePath("first.mp4");
    const QString second = dir.filePath("second.mp4");
    QVERIFY(QFile::copy(Mp4Sound(), first));
    QVERIFY(QFile::copy(Mp4Sound(), second));
    AVListManager store;
    store.AddListItems(QStringList{first, second});
    // played before its header was read: the player's word is kept
    store.UpdateListItemDuration(first, 2000, true);
    QTRY_VERIFY_WITH_TIMEOUT(!IsVideoAt(store, 1), 10000);
    QVERIFY(IsVideoAt(store, 0));
}

// A header read that does not give up when the store goes (a hung mount) does not hold the
// store's end: the list is written, the read is let go and, once it returns, reaches nothing.
void TestAVListStreams::stuckReadLetGo()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString sound = dir.filePath("stuck song.mp4");
    QVERIFY(QFile::copy(Mp4Sound(), sound));
    ZvTest::StuckReads stuck("open", QStringLiteral("stuck song"));
    auto store = std::make_unique<AVListManager>();
    store->AddListItems(QStringList{sound});
    QTRY_COMPARE(stuck.Held(), 1);
    store->UpdateListItemPos(sound, 1500);
    store.reset();
    QVERIFY2(!stuck.ReleasedByBackstop(), "the store's end waited for the stuck read");
    QCOMPARE(stuck.Held(), 1);
    const QJsonArray list = ReadList();
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.at(0).toObject().value("pos").toInt(), 1500);
    QVERIFY(LongReads::AnyLeftRunning());
    stuck.Release();
    QTRY_VERIFY(!LongReads::AnyLeftRunning());
}

ZV_TEST_MAIN(TestAVListStreams)
#include "tst_avliststreams.moc"
