/*
 * Checks the file suffix lists of ZvAV and the two questions asked about a single suffix. A table
 * pairs each family getter with its exact list, and one test runs over it in both output forms,
 * bare suffixes and file patterns. The joined lists are then held to fixed sizes and to the
 * entries at their seams, so adding or removing a suffix means changing the family's row and the
 * totals together. The last test edits returned lists and asks again, to show that callers can't
 * alter what later calls get.
 */
#include "TestSupport.h"
#include "ZvAV.h"

class TestZvAV : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs families() once per row of the function with the same name plus _data, so the
    // two names must stay paired.
    void families_data();
    void families();
    void allMedia();
    void isVideoSuffix_data();
    void isVideoSuffix();
    void isSuffixSupport_data();
    void isSuffixSupport();
    void listsAreIndependent();
};

using FamilyFn = QStringList (*)(bool);
// A function pointer can travel through a test data column only once its type is known to Qt's
// meta-type system, and this has to come before the first addColumn or QFETCH that uses it.
Q_DECLARE_METATYPE(FamilyFn)

void TestZvAV::families_data()
{
    QTest::addColumn<FamilyFn>("fn");
    QTest::addColumn<QStringList>("expected");
    // The cast gives the streamed value exactly the column's type, which Qt Test checks for each
    // value in a row.
    QTest::newRow("windows") << FamilyFn(ZvAV::GetSupportWindowsVideo)
                             << QStringList{"asf", "avi", "wm", "wmp", "wmv"};
    QTest::newRow("real") << FamilyFn(ZvAV::GetSupportRealVideo)
                          << QStringList{"ram", "rm", "rmvb", "rt", "smil", "scm"};
    QTest::newRow("flash") << FamilyFn(ZvAV::GetSupportFlashVideo)
                           << QStringList{"flv", "f4v", "swf", "hlv"};
    QTest::newRow("apple") << FamilyFn(ZvAV::GetSupportAppleVideo) << QStringList{"mov", "qt"};
    QTest::newRow("mpeg") << FamilyFn(ZvAV::GetSupportMpegVideo)
                          << QStringList{"m1v", "m2v", "m2p", "m2ts", "mp2v", "mpe", "mpeg", "mpeg1",
                                         "mpeg2", "mpg", "mpv2", "pss", "pva", "tp", "tpr", "ts"};
    QTest::newRow("mpeg4") << FamilyFn(ZvAV::GetSupportMpeg4Video)
                           << QStringList{"m4b", "m4p", "m4v", "mp4", "mpeg4"};
    QTest::newRow("3gpp") << FamilyFn(ZvAV::GetSupport3gppVideo)
                          << QStringList{"3g2", "3gp", "3gp2", "3gpp"};
    QTest::newRow("dvd") << FamilyFn(ZvAV::GetSupportDvdVideo) << QStringList{"ifo", "vob"};
    QTest::newRow("other") << FamilyFn(ZvAV::GetSupportOtherVideo)
                           << QStringList{"amv", "csf", "divx", "evo", "mkv", "mod", "pmp", "vp6", "bik",
                                          "mts", "xlmv", "ogm", "ogv", "ogx", "hevc", "webm", "wtv"};
    QTest::newRow("audio") << FamilyFn(ZvAV::GetSupportAudio)
                           << QStringList{"aac", "ac3", "acc", "aiff", "amr", "ape", "au", "cda",
                                          "dts", "flac", "m1a", "m2a", "m4a", "mka", "mp2", "mp3",
                                          "mpa", "mpc", "ra", "tta", "wav", "wma", "wv", "mid",
                                          "midi", "ogg", "oga", "voc", "sph", "ircam", "m4r"};
}

void TestZvAV::families()
{
    QFETCH(FamilyFn, fn);
    QFETCH(QStringList, expected);
    // List comparison is sensitive to order, so a reordered family fails as well as a changed one.
    QCOMPARE(fn(false), expected);
    QStringList patterns;
    for (const QString& s : expected)
        patterns << QStringLiteral("*.") + s;
    // The pattern form must keep the same order: "ifo", "vob" becomes "*.ifo", "*.vob".
    QCOMPARE(fn(true), patterns);
}

void TestZvAV::allMedia()
{
    const QStringList video = ZvAV::GetAllVideoSuffix(false);
    // The nine video rows above add up to this: 5 + 6 + 4 + 2 + 16 + 5 + 4 + 2 + 17 = 61.
    QCOMPARE(video.size(), 61);
    // A set drops duplicates, so a suffix listed twice would make it smaller than the list.
    QCOMPARE(QSet<QString>(video.begin(), video.end()).size(), 61);
    QCOMPARE(ZvAV::GetAllAudioSuffix(false).size(), 31);

    const QStringList all = ZvAV::GetAllMediaSuffix(false);
    QCOMPARE(all.size(), 92);
    QCOMPARE(QSet<QString>(all.begin(), all.end()).size(), 92); // no suffix in two families
    QCOMPARE(all.first(), QStringLiteral("asf"));
    QCOMPARE(all.last(), QStringLiteral("m4r"));
    // Video comes first, at indexes 0 to 60, so index 61 is the first audio suffix and the total
    // is 61 + 31 = 92.
    QCOMPARE(all.at(61), QStringLiteral("aac"));
    QCOMPARE(video.mid(59), (QStringList{"webm", "wtv"}));

    const QStringList patterns = ZvAV::GetAllMediaSuffix(true);
    QCOMPARE(patterns.size(), 92);
    QCOMPARE(patterns.first(), QStringLiteral("*.asf"));
    QCOMPARE(patterns.at(61), QStringLiteral("*.aac"));
    QCOMPARE(ZvAV::GetAllAudioSuffix(true).last(), QStringLiteral("*.m4r"));
}

void TestZvAV::isVideoSuffix_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("video");
    QTest::newRow("mp3") << "mp3" << false;
    QTest::newRow("MP3") << "MP3" << false;
    QTest::newRow("acc") << "acc" << false;
    QTest::newRow("m4r") << "m4r" << false;
    QTest::newRow("mkv") << "mkv" << true;
    // Whatever is not a listed audio suffix counts as video, even an unknown or empty one; a true
    // result therefore doesn't mean the suffix is supported.
    QTest::newRow("txt") << "txt" << true;
    QTest::newRow("empty") << "" << true;
}

void TestZvAV::isVideoSuffix()
{
    QFETCH(QString, suffix);
    QFETCH(bool, video);
    QCOMPARE(ZvAV::IsVideoSuffix(suffix), video);
}

void TestZvAV::isSuffixSupport_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("supported");
    // Case is ignored here too, though the lists hold lower case only.
    QTest::newRow("MKV") << "MKV" << true;
    QTest::newRow("mp4") << "mp4" << true;
    QTest::newRow("flac") << "flac" << true;
    QTest::newRow("txt") << "txt" << false;
    QTest::newRow("empty") << "" << false;
    // Only the bare suffix matches, so entries of the pattern lists can't be passed back in.
    QTest::newRow("pattern") << "*.mp4" << false;
    QTest::newRow("dotted") << ".mp4" << false;
}

void TestZvAV::isSuffixSupport()
{
    QFETCH(QString, suffix);
    QFETCH(bool, supported);
    QCOMPARE(ZvAV::IsSuffixSupport(suffix), supported);
}

void TestZvAV::listsAreIndependent()
{
    QStringList first = ZvAV::GetSupportDvdVideo(false);
    first[0] = QStringLiteral("changed");
    first << QStringLiteral("extra");
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    QCOMPARE(ZvAV::GetSupportDvdVideo(false), (QStringList{"ifo", "vob"}));
    QStringList all = ZvAV::GetAllMediaSuffix(false);
    all.clear();
    QCOMPARE(ZvAV::GetAllMediaSuffix(false).size(), 92);
    // The lookup must still know "ifo", the entry overwritten in the local copy above.
    QVERIFY(ZvAV::IsSuffixSupport(QStringLiteral("ifo")));
}

ZV_TEST_MAIN(TestZvAV)
#include "tst_zvav.moc"
