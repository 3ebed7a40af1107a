// The copy of a subtitle file both engines are given: sanitised, under the file's own name;
// none for a refused or oversized file.
#include "SubtitleCopy.h"
#include "SubtitleGuard.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QByteArray kHostile = "[Script Info]\nPlayResX: 384\nPlayResY: 288\n\n[Events]\n"
                            "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
                            "Dialogue: 0,0:00:00.00,0:00:10.00,Default,,0,0,0,,{\\fscx99999\\fscy99999}x\n";

QByteArray ManyCues()
{
    QByteArray out;
    for (int i = 0; i < SubtitleGuard::kMaxCues + 1; ++i)
        out += QByteArray::number(i + 1) + "\n00:00:01,000 --> 00:00:02,000\ncue\n\n";
    return out;
}

} // namespace

class TestSubtitleCopy : public QObject
{
    Q_OBJECT

private slots:
    // Both engines are given a sanitised copy of the file under its own name; a refused or
    // oversized file gives no copy and a reason.
    void copyGivenToEngines()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("film.ass"));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(kHostile);
        }
        QString reason;
        const QString copy = SubtitleCopy::Prepare(path, &reason);
        QVERIFY2(!copy.isEmpty(), qPrintable(reason));
        QVERIFY(copy != path);
        QCOMPARE(QFileInfo(copy).fileName(), QStringLiteral("film.ass"));
        QCOMPARE(SubtitleCopy::Original(copy), path);
        QFile given(copy);
        QVERIFY(given.open(QIODevice::ReadOnly));
        const QByteArray held = given.readAll();
        QVERIFY(held.contains("Dialogue:") && !held.contains("99999"));
        QCOMPARE(SubtitleCopy::Prepare(path), copy); // made once while the file stays

        const QString many = dir.filePath(QStringLiteral("many.srt"));
        {
            QFile f(many);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(ManyCues());
        }
        reason.clear();
        QVERIFY(SubtitleCopy::Prepare(many, &reason).isEmpty());
        QVERIFY(!reason.isEmpty());

        const QString huge = dir.filePath(QStringLiteral("huge.srt"));
        {
            QFile f(huge);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.resize(SubtitleGuard::kMaxSubtitleFileBytes + 1)); // sparse: never read
        }
        reason.clear();
        QVERIFY(SubtitleCopy::Prepare(huge, &reason).isEmpty());
        QVERIFY(reason.contains(QLatin1String("MB")));
    }
};

QTEST_GUILESS_MAIN(TestSubtitleCopy)
#include "tst_subtitlecopy.moc"
