// File names that are not valid UTF-8 name the same file again once read as text, through
// Qt's own file classes, while valid names read exactly as before.
#include "ZvNameCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

#include <sys/stat.h>

using ZvUtils::ZvNameCodec;

class TestZvNameCodec : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(QTextCodec::codecForLocale()->mibEnum() == 106 || !ZvNameCodec::Install());
        if (QTextCodec::codecForLocale()->mibEnum() != 106)
            QSKIP("the locale is not UTF-8");
        // What valid text reads as, before the codec is in use.
        m_before = QFile::decodeName(QByteArray("/m/Ünïcödé 中文 🎬.mp4"));
        QVERIFY(ZvNameCodec::Install());
        QVERIFY(ZvNameCodec::IsInstalled());
        QVERIFY(ZvNameCodec::Install());
        // Code that asks whether the locale is UTF-8 is still told so.
        QCOMPARE(QTextCodec::codecForLocale()->mibEnum(), 106);
        QCOMPARE(QTextCodec::codecForName("UTF-8")->toUnicode("caf\xc3\xa9"), QString::fromUtf8("caf\xc3\xa9"));
    }

    void roundTrip_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ascii") << QByteArray("/m/a b.mp4");
        QTest::newRow("valid utf-8") << QByteArray("/m/Ünïcödé 中文 🎬.mp4");
        QTest::newRow("latin-1") << QByteArray("/m/caf\xe9 d\xe9j\xe0 vu.mp4");
        QTest::newRow("cp1251") << QByteArray("/m/\xcf\xf0\xe8\xe2\xe5\xf2.avi");
        QTest::newRow("shift-jis") << QByteArray("/m/\x83\x65\x83\x58\x83\x67.mkv");
        QTest::newRow("cut sequence") << QByteArray("/m/a\xe4\xb8.mp4");
        QTest::newRow("overlong slash") << QByteArray("/m/\xc0\xaf.mp4");
        // A lead byte of a longer form carrying a short code point: read as it stands, the
        // name would hold a '/' that is not there.
        QTest::newRow("overlong slash, 3 bytes") << QByteArray("/m/\xe0\x80\xaf.mp4");
        QTest::newRow("overlong slash, 4 bytes") << QByteArray("/m/\xf0\x80\x80\xaf.mp4");
        QTest::newRow("overlong U+07FF, 3 bytes") << QByteArray("/m/\xe0\x9f\xbf.mp4");
        QTest::newRow("encoded surrogate") << QByteArray("/m/\xed\xa0\x80.mp4");
        QTest::newRow("beyond unicode") << QByteArray("/m/\xf4\x90\x80\x80.mp4");
        QTest::newRow("every high byte") << [] {
            QByteArray b("/m/");
            for (int i = 0x80; i <= 0xff; ++i)
                b += char(i);
            return b;
        }();
    }
    void roundTrip()
    {
        QFETCH(QByteArray, bytes);
        const QString text = QFile::decodeName(bytes);
        QCOMPARE(QFile::encodeName(text), bytes);
        QCOMPARE(ZvNameCodec::Encode(ZvNameCodec::Decode(bytes)), bytes);
        QCOMPARE(QString::fromLocal8Bit(bytes).toLocal8Bit(), bytes);
        // Valid text reads as UTF-8 always did.
        if (QString::fromUtf8(bytes).toUtf8() == bytes)
            QCOMPARE(text, QString::fromUtf8(bytes));
    }

    void validTextUnchanged()
    {
        QCOMPARE(QFile::decodeName(QByteArray("/m/Ünïcödé 中文 🎬.mp4")), m_before);
        QCOMPARE(QFile::encodeName(m_before), QByteArray("/m/Ünïcödé 中文 🎬.mp4"));
        // A lone surrogate that stands for no byte has no bytes of its own.
        QCOMPARE(QFile::encodeName(QString(QChar(0xd800))), QByteArray("?"));
    }

    // Qt's file classes find, open, rename and remove such a file by the text.
    void filesByText()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QByteArray name("caf\xe9 \xff.mp4");
        const QByteArray native = QFile::encodeName(dir.path()) + '/' + name;
        {
            FILE* f = std::fopen(native.constData(), "w");
            QVERIFY(f);
            std::fputs("data", f);
            std::fclose(f);
        }
        const QString path = QFile::decodeName(native);
        QVERIFY(QFileInfo::exists(path));
        QVERIFY(QFileInfo(path).isFile());
        QCOMPARE(QFileInfo(path).fileName(), QFile::decodeName(name));
        QCOMPARE(QFileInfo(path).suffix(), QStringLiteral("mp4"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("data"));
        file.close();
        const QString renamed = QFile::decodeName(QFile::encodeName(dir.path()) + "/d\xe9j\xe0.mp4");
        QVERIFY(QFile::rename(path, renamed));
        QVERIFY(!QFileInfo::exists(path));
        struct stat st;
        QCOMPARE(::stat(QByteArray(QFile::encodeName(dir.path()) + "/d\xe9j\xe0.mp4").constData(), &st), 0);
        QVERIFY(QFile::remove(renamed));
    }

private:
    QString m_before;
};

QTEST_GUILESS_MAIN(TestZvNameCodec)
#include "tst_zvnamecodec.moc"
