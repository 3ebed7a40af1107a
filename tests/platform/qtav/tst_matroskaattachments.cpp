// The attachment list of a Matroska file: read within one budget at every depth, each position
// once, stopped by its open's interrupt, shared by every input of the file open meanwhile; the
// pictures and fonts an input is given bounded; and an ordinary file's attachments as ever.
#include "AttachedFonts.h"
#include "MatroskaAttachments.h"
#include "MediaInput.h"
#include "SubtitleLimits.h"

#include "TestSupport.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

extern "C" {
#include <libavformat/avformat.h>
}

using namespace QtAV;

namespace {

// Writing EBML: IDs as they are stored, sizes in eight bytes unless asked otherwise.
constexpr uint32_t kSegment = 0x18538067;
constexpr uint32_t kSeekHead = 0x114D9B74;
constexpr uint32_t kSeek = 0x4DBB;
constexpr uint32_t kSeekId = 0x53AB;
constexpr uint32_t kSeekPosition = 0x53AC;
constexpr uint32_t kAttachments = 0x1941A469;
constexpr uint32_t kAttachedFile = 0x61A7;
constexpr uint32_t kFileName = 0x466E;
constexpr uint32_t kFileMimeType = 0x4660;
constexpr uint32_t kFileData = 0x465C;
constexpr uint32_t kFileUid = 0x46AE;
constexpr uint32_t kVoid = 0xEC;
constexpr uint32_t kCues = 0x1C53BB6B;
constexpr uint32_t kCluster = 0x1F43B675;
const QByteArray kEmptyVoid("\xEC\x80", 2); // a Void of no data: the smallest element there is
constexpr int kHeaderBytes = 12;           // a four-byte ID and an eight-byte size

QByteArray Id(uint32_t id)
{
    QByteArray b;
    for (int shift = 24; shift >= 0; shift -= 8) {
        if (!b.isEmpty() || (id >> shift) & 0xFF)
            b.append(char((id >> shift) & 0xFF));
    }
    return b;
}

QByteArray Size(quint64 n)
{
    QByteArray b(1, char(0x01));
    for (int shift = 48; shift >= 0; shift -= 8)
        b.append(char((n >> shift) & 0xFF));
    return b;
}

// An element; with `wide`, its size takes eight bytes whatever it is (its header twelve bytes
// with a four-byte ID), else as few as it needs.
QByteArray Element(uint32_t id, const QByteArray& payload, bool wide = false)
{
    const quint64 n = quint64(payload.size());
    if (wide || n >= 0x3FFF)
        return Id(id) + Size(n) + payload;
    if (n < 0x7F)
        return Id(id) + QByteArray(1, char(0x80 | n)) + payload;
    return Id(id) + QByteArray(1, char(0x40 | (n >> 8))) + QByteArray(1, char(n & 0xFF)) + payload;
}

QByteArray Unsigned(uint32_t id, quint64 v)
{
    QByteArray b;
    for (int shift = 56; shift >= 0; shift -= 8)
        b.append(char((v >> shift) & 0xFF));
    return Element(id, b);
}

QByteArray Seek(uint32_t id, qint64 position)
{
    return Element(kSeek, Element(kSeekId, Id(id)) + Unsigned(kSeekPosition, quint64(position)));
}

QByteArray AttachedFile(const QByteArray& name, const QByteArray& mime, const QByteArray& data,
                        const QByteArray& before = QByteArray())
{
    return Element(kAttachedFile, before + Element(kFileName, name) + Element(kFileMimeType, mime)
                                      + Unsigned(kFileUid, quint64(qHash(name)) + 1) + Element(kFileData, data));
}

QByteArray Png(int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// A playable Matroska file (made by ffmpeg) taken apart: its EBML header, and the children of
// its Segment but its seek head, Voids and cues (their positions would no longer hold).
struct Parts
{
    QByteArray header;
    QByteArray front; // the children before the first cluster
    QByteArray clusters;
};

bool ReadHeader(const QByteArray& d, int at, uint32_t* id, qint64* dataAt, qint64* size)
{
    if (at + 2 > d.size())
        return false;
    const uint8_t first = uint8_t(d[at]);
    int idLength = 1;
    while (idLength <= 4 && !(first & (0x80 >> (idLength - 1))))
        ++idLength;
    *id = 0;
    for (int i = 0; i < idLength; ++i)
        *id = (*id << 8) | uint8_t(d[at + i]);
    const uint8_t s = uint8_t(d[at + idLength]);
    int sizeLength = 1;
    while (sizeLength <= 8 && !(s & (0x80 >> (sizeLength - 1))))
        ++sizeLength;
    quint64 v = s & (0xFF >> sizeLength);
    for (int i = 1; i < sizeLength; ++i)
        v = (v << 8) | uint8_t(d[at + idLength + i]);
    *dataAt = at + idLength + sizeLength;
    *size = qint64(v);
    return true;
}

Parts TakeApart(const QString& path)
{
    QFile f(path);
    Parts parts;
    if (!f.open(QIODevice::ReadOnly))
        return parts;
    const QByteArray d = f.readAll();
    uint32_t id = 0;
    qint64 data = 0;
    qint64 size = 0;
    if (!ReadHeader(d, 0, &id, &data, &size))
        return parts;
    const QByteArray header = d.left(int(data + size));
    if (!ReadHeader(d, header.size(), &id, &data, &size) || id != kSegment)
        return parts;
    for (qint64 at = data; at < d.size() && ReadHeader(d, int(at), &id, &data, &size); at = data + size) {
        const QByteArray whole = d.mid(int(at), int(data + size - at));
        if (id == kCluster)
            parts.clusters += whole;
        else if (id != kSeekHead && id != kVoid && id != kCues)
            parts.front += whole;
    }
    parts.header = header;
    return parts;
}

// A file of header, a seek head naming `named` (offsets within `body`, which follows it), the
// body, then `after`. The seek head's size is fixed first, so that the offsets are known.
QByteArray Compose(const QByteArray& header, const QVector<QPair<uint32_t, qint64>>& named, const QByteArray& body,
                   const QByteArray& after = QByteArray())
{
    const int seekHeadBytes = kHeaderBytes + named.size() * Seek(kAttachments, 0).size();
    QByteArray entries;
    for (const auto& n : named)
        entries += Seek(n.first, seekHeadBytes + n.second);
    const QByteArray segment = Element(kSeekHead, entries, true) + body + after;
    return header + Id(kSegment) + Size(quint64(segment.size())) + segment;
}

const QByteArray kBareHeader = Element(0x1A45DFA3, Element(0x4282, "matroska"));

// n Attachments lists, each named by the seek head, that overlap: each one's first child is a
// Void over the next one's header, so all of them end with one attached file, which holds
// `children` Voids before its fields.
QByteArray OverlappingLists(int n, int children, const QByteArray& after = QByteArray(),
                            const QByteArray& header = kBareHeader)
{
    const QByteArray file = AttachedFile("f.ttf", "application/x-truetype-font",
                                         QByteArray("\x00\x01\x00\x00", 4) + QByteArray(60, 'F'),
                                         kEmptyVoid.repeated(children));
    const int step = kHeaderBytes + 2; // a list's header and its Void's
    const qint64 end = qint64(n - 1) * step + kHeaderBytes + file.size();
    QByteArray body;
    QVector<QPair<uint32_t, qint64>> named;
    for (int k = 0; k < n; ++k) {
        const qint64 at = qint64(k) * step;
        named.append({kAttachments, at});
        body += Id(kAttachments) + Size(quint64(end - at - kHeaderBytes));
        if (k < n - 1)
            body += QByteArray("\xEC\x8C", 2); // a Void of 12 bytes: the next list's header
    }
    return Compose(header, named, body + file, after);
}

bool Write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The attachment streams of an opened input: name, MIME type and data.
QStringList AttachmentStreams(const AVFormatContext* fmt)
{
    QStringList found;
    for (unsigned i = 0; i < fmt->nb_streams; ++i) {
        const AVStream* st = fmt->streams[i];
        const bool cover = st->disposition & AV_DISPOSITION_ATTACHED_PIC;
        if (st->codecpar->codec_type != AVMEDIA_TYPE_ATTACHMENT && !cover)
            continue;
        const AVDictionaryEntry* name = av_dict_get(st->metadata, "filename", nullptr, 0);
        const AVDictionaryEntry* mime = av_dict_get(st->metadata, "mimetype", nullptr, 0);
        const QByteArray data = cover ? QByteArray(reinterpret_cast<const char*>(st->attached_pic.data),
                                                   st->attached_pic.size)
                                      : QByteArray(reinterpret_cast<const char*>(st->codecpar->extradata),
                                                   st->codecpar->extradata_size);
        found << QStringLiteral("%1 %2 %3")
                     .arg(QString::fromUtf8(name ? name->value : ""), QString::fromUtf8(mime ? mime->value : ""),
                          QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex()));
    }
    return found;
}

// What this process has read through system calls so far (its rchar); -1 when unknown.
qint64 BytesReadByProcess()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : io.readAll().split('\n')) {
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    }
    return -1;
}

int Interrupt(void* opaque)
{
    return (*static_cast<std::function<bool()>*>(opaque))() ? 1 : 0;
}

} // namespace

class tst_MatroskaAttachments : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void overlappingLists();
    void fileOfManyVoids();
    void repeatedSeekHeadEntries();
    void interrupted();
    void readOncePerOpenMedia();
    void rewrittenInPlaceReadAgain();
    void waitForAnotherReadStops();
    void picturesBounded_data();
    void picturesBounded();
    void manyPicturesSteppedOver();
    void cutShortFails_data();
    void cutShortFails();
    void ordinaryFileAsEver();

private:
    QString clip();
    QString write(const QString& name, const QByteArray& bytes);
    QTemporaryDir m_dir;
    QString m_clip;
    Parts m_parts;
};

void tst_MatroskaAttachments::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_clip = ZvTest::MakeFixture(QStringLiteral("attachments_base.mkv"),
                                 {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=2", "-f", "lavfi", "-i",
                                  "sine=duration=2", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p",
                                  "-c:a", "aac"});
    QVERIFY(!m_clip.isEmpty());
    m_parts = TakeApart(m_clip);
    QVERIFY(!m_parts.header.isEmpty() && !m_parts.front.isEmpty() && !m_parts.clusters.isEmpty());
}

QString tst_MatroskaAttachments::write(const QString& name, const QByteArray& bytes)
{
    const QString path = m_dir.filePath(name);
    return Write(path, bytes) ? path : QString();
}

// Lists that overlap are read once: the elements read grow with the file, not with the square
// of the lists, and the one attached file they share is listed once.
void tst_MatroskaAttachments::overlappingLists()
{
    constexpr int kLists = 400;
    constexpr int kChildren = 50;
    const QString path = write("overlap.mkv", OverlappingLists(kLists, kChildren, m_parts.front + m_parts.clusters,
                                                               m_parts.header));
    const MatroskaListing listing = ListMatroskaAttachments(QFile::encodeName(path));
    QCOMPARE(int(listing.attachments.size()), 1);
    QCOMPARE(listing.attachments[0].mimeType, QByteArray("application/x-truetype-font"));
    QVERIFY(!listing.counters.overBudget);
    // the seek head's entries (three elements each), each list's header and its Void, the
    // attached file's children, a few more
    const qint64 linear = kLists * 3 + 2 * kLists + kChildren + 100;
    QVERIFY2(listing.counters.elements <= linear, qPrintable(QString::number(listing.counters.elements)));

    // and the media plays: its streams are there, the font left out
    MediaInput in;
    QCOMPARE(in.open(path), 0);
    QCOMPARE(in.format()->nb_streams, 2u);
    QVERIFY(PickVideoStream(in.format(), VideoPick::Best) >= 0);
}

// An attached file of more children than a real file has elements in all: the read stops at the
// budget with what it found, and the media opens with that attachment left out.
void tst_MatroskaAttachments::fileOfManyVoids()
{
    constexpr int kChildren = 200000;
    const QByteArray list = Element(kAttachments, AttachedFile("f.ttf", "application/x-truetype-font",
                                                               QByteArray("\x00\x01\x00\x00", 4) + QByteArray(60, 'F'),
                                                               kEmptyVoid.repeated(kChildren)));
    const QString path =
        write("voids.mkv", Compose(m_parts.header, {{kAttachments, 0}}, list, m_parts.front + m_parts.clusters));
    const MatroskaListing listing = ListMatroskaAttachments(QFile::encodeName(path));
    QVERIFY2(listing.counters.elements <= kMaxListedElements, qPrintable(QString::number(listing.counters.elements)));
    QVERIFY(listing.counters.overBudget);
    QVERIFY(listing.counters.bytes <= kMaxListedBytes);
    QCOMPARE(int(listing.attachments.size()), 1);
    QCOMPARE(listing.attachments[0].dataBytes, int64_t(0)); // its fields lie beyond the budget

    MediaInput in;
    QCOMPARE(in.open(path), 0);
    QCOMPARE(in.format()->nb_streams, 2u); // the attached file stepped over, not read
    QVERIFY(in.format()->pb->bytes_read < list.size());
}

// A seek head that names one list many times, and a seek head it names (which names it and the
// list again): every one of them is read once.
void tst_MatroskaAttachments::repeatedSeekHeadEntries()
{
    constexpr int kEntries = 1500;
    constexpr int kChildren = 60;
    const QByteArray list = Element(kAttachments, AttachedFile("c.png", "image/png", Png(8), kEmptyVoid.repeated(kChildren)));
    // the seek head: kEntries entries for the list, kEntries for the second seek head, which
    // follows the list and names the first seek head, itself and the list
    const int seekBytes = Seek(kAttachments, 0).size();
    const int firstBytes = kHeaderBytes + 2 * kEntries * seekBytes;
    QByteArray first;
    const qint64 second = firstBytes + list.size();
    for (int i = 0; i < kEntries; ++i)
        first += Seek(kAttachments, firstBytes) + Seek(kSeekHead, second);
    QByteArray again;
    for (int i = 0; i < kEntries; ++i)
        again += Seek(kSeekHead, 0) + Seek(kSeekHead, second) + Seek(kAttachments, firstBytes);
    const QByteArray segment = Element(kSeekHead, first, true) + list + Element(kSeekHead, again, true);
    const QString path = write("seeks.mkv", kBareHeader + Id(kSegment) + Size(quint64(segment.size())) + segment);
    const MatroskaListing listing = ListMatroskaAttachments(QFile::encodeName(path));
    QCOMPARE(int(listing.attachments.size()), 1);
    QVERIFY(!listing.counters.overBudget);
    const qint64 linear = 2 * kEntries * 3 + 3 * kEntries * 3 + kChildren + 100;
    QVERIFY2(listing.counters.elements <= linear, qPrintable(QString::number(listing.counters.elements)));
}

// The read asks its open's interrupt before each element and stops when told; an open stopped
// meanwhile fails, and the list is not kept for the next open.
void tst_MatroskaAttachments::interrupted()
{
    const QString path = write("interrupted.mkv", OverlappingLists(50, 100000));
    int asked = 0;
    std::function<bool()> stopAfter100 = [&asked] { return ++asked > 100; };
    const AVIOInterruptCB interrupt{&Interrupt, &stopAfter100};
    const MatroskaListing listing = ListMatroskaAttachments(QFile::encodeName(path), &interrupt);
    QVERIFY2(listing.counters.elements <= 100, qPrintable(QString::number(listing.counters.elements)));
    QVERIFY(listing.counters.interrupted);
    QVERIFY(!listing.counters.overBudget);
    QCOMPARE(asked, 101);

    // an input whose owner lets it go (a stop, another media) while the list is read
    std::atomic<int> polls{0};
    const int64_t readsBefore = MatroskaListingReads();
    MediaInput in([&polls] { return ++polls > 100; });
    QVERIFY(in.open(path) < 0);
    QVERIFY2(polls < 200, qPrintable(QString::number(polls)));
    MediaInput again;
    again.open(path); // its list is read again, in full
    QCOMPARE(MatroskaListingReads(), readsBefore + 2);
}

// The player, the probes and the track reads open a media while it plays (or one after another,
// while libVLC plays it): its list is read once and shared. A file that changed is read again,
// and so is one let go for two others.
void tst_MatroskaAttachments::readOncePerOpenMedia()
{
    const QByteArray bytes = OverlappingLists(20, 10, m_parts.front + m_parts.clusters, m_parts.header);
    const QString path = write("shared.mkv", bytes);
    const int64_t before = MatroskaListingReads();
    {
        MediaInput player;
        QCOMPARE(player.open(path), 0);
        for (int i = 0; i < 3; ++i) {
            MediaInput probe;
            MediaInput::OpenOptions options;
            options.attachments = i ? AttachmentUse::PicturesAndFonts : AttachmentUse::PicturesOnly;
            QCOMPARE(probe.open(path, options), 0);
        }
    }
    MediaInput later;
    QCOMPARE(later.open(path), 0);
    later.close();
    QCOMPARE(MatroskaListingReads(), before + 1);

    // changed: its list is read again
    QVERIFY(Write(path, bytes + kEmptyVoid));
    QCOMPARE(later.open(path), 0);
    later.close();
    QCOMPARE(MatroskaListingReads(), before + 2);
    // two other files read since, and nothing holds it
    for (const char* other : {"other1.mkv", "other2.mkv"})
        QCOMPARE(MediaInput().open(write(other, bytes)), 0);
    QCOMPARE(later.open(path), 0);
    QCOMPARE(MatroskaListingReads(), before + 5);
}

// A file rewritten in place at the same size and given back its modification time (a copy that
// keeps times, touch -d) is another file: its list is read again. Here the attachment of the
// first version lies where the second has its first track entry, so an input given the first
// list would rename that entry and lose the file's streams.
void tst_MatroskaAttachments::rewrittenInPlaceReadAgain()
{
    // the offset of the first track entry within the front (in Tracks, after its CRC-32)
    int entryAt = -1;
    uint32_t id = 0;
    qint64 data = 0;
    qint64 size = 0;
    for (int at = 0; entryAt < 0 && at < m_parts.front.size() && ReadHeader(m_parts.front, at, &id, &data, &size);
         at = int(data + size)) {
        if (id != 0x1654AE6B) // Tracks
            continue;
        const qint64 end = data + size;
        for (qint64 child = data; child < end && ReadHeader(m_parts.front, int(child), &id, &data, &size);
             child = data + size) {
            if (id == 0xAE) { // TrackEntry
                entryAt = int(child);
                break;
            }
        }
        break;
    }
    QVERIFY(entryAt > 0);
    const QByteArray font =
        AttachedFile("f.ttf", "application/x-truetype-font", QByteArray("\x00\x01\x00\x00", 4) + QByteArray(60, 'F'));
    const QByteArray list = Element(kAttachments, font);
    const int listHeader = list.size() - font.size();
    // a Void of n bytes in all
    const auto voidOf = [](int n) { return Element(kVoid, QByteArray(n - 2 < 0x7F ? n - 2 : n - 3, '\0')); };
    const int pad = entryAt - listHeader;
    QVERIFY(pad >= 2 && voidOf(pad).size() == pad);
    // first: the list at the front, the attached file where the second has its track entry
    const QByteArray first =
        Compose(m_parts.header, {{kAttachments, pad}}, voidOf(pad) + list + m_parts.front, m_parts.clusters);
    const QByteArray second = Compose(m_parts.header, {{kAttachments, m_parts.front.size()}},
                                      m_parts.front + list + voidOf(pad), m_parts.clusters);
    QCOMPARE(second.size(), first.size());
    const QString path = write("rewritten.mkv", first);
    const QByteArray name = QFile::encodeName(path);
    std::function<bool()> never = [] { return false; };
    const AVIOInterruptCB plain{&Interrupt, &never};
    const std::shared_ptr<const MatroskaListing> before = SharedMatroskaAttachments(name, plain);
    QVERIFY(before && before->attachments.size() == 1);
    {
        MediaInput in;
        QCOMPARE(in.open(path), 0);
        QCOMPARE(in.format()->nb_streams, 2u);
    }
    struct stat old{};
    QCOMPARE(::stat(name.constData(), &old), 0);
    // the write below lands at a later time of change than the first (file times come from a
    // coarse clock)
    QTRY_VERIFY([&old] {
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
        return now.tv_sec > old.st_ctim.tv_sec || (now.tv_sec == old.st_ctim.tv_sec && now.tv_nsec > old.st_ctim.tv_nsec);
    }());

    // the same inode, rewritten, given the old modification time
    QVERIFY(Write(path, second));
    const timespec times[2] = {old.st_atim, old.st_mtim};
    QCOMPARE(::utimensat(AT_FDCWD, name.constData(), times, 0), 0);
    struct stat now{};
    QCOMPARE(::stat(name.constData(), &now), 0);
    QCOMPARE(now.st_ino, old.st_ino);
    QCOMPARE(now.st_size, old.st_size);
    QVERIFY(now.st_mtim.tv_sec == old.st_mtim.tv_sec && now.st_mtim.tv_nsec == old.st_mtim.tv_nsec);

    // while the first list is still held (by a player of the file, say)
    const int64_t reads = MatroskaListingReads();
    const std::shared_ptr<const MatroskaListing> after = SharedMatroskaAttachments(name, plain);
    QVERIFY(after && after->attachments.size() == 1);
    QCOMPARE(MatroskaListingReads(), reads + 1);
    QVERIFY(after->attachments[0].at != before->attachments[0].at);
    MediaInput in;
    QCOMPARE(in.open(path), 0);
    QCOMPARE(in.format()->nb_streams, 2u);
    QVERIFY(PickVideoStream(in.format(), VideoPick::Best) >= 0);
}

// An open that finds another thread reading the file's list waits for that read, not reading
// it again, and only while its own interrupt allows: a stop ends the wait.
void tst_MatroskaAttachments::waitForAnotherReadStops()
{
    const QString path = write("waited.mkv", OverlappingLists(5, 10));
    const QByteArray name = QFile::encodeName(path);
    QSemaphore entered;
    QSemaphore release;
    // the first reader stands still inside its read, at its first element
    std::function<bool()> holdOnce = [&, held = false]() mutable {
        if (!held) {
            held = true;
            entered.release();
            release.acquire();
        }
        return false;
    };
    const AVIOInterruptCB holding{&Interrupt, &holdOnce};
    const int64_t before = MatroskaListingReads();
    std::shared_ptr<const MatroskaListing> first;
    std::thread reader([&] { first = SharedMatroskaAttachments(name, holding); });
    const auto finish = qScopeGuard([&] {
        if (reader.joinable()) {
            release.release();
            reader.join();
        }
    });
    entered.acquire();

    int polls = 0;
    std::function<bool()> stopAfter3 = [&polls] { return ++polls > 3; };
    const AVIOInterruptCB stopping{&Interrupt, &stopAfter3};
    QVERIFY(!SharedMatroskaAttachments(name, stopping)); // gave up waiting, read nothing
    QCOMPARE(polls, 4);

    release.release();
    reader.join();
    QVERIFY(first);
    QCOMPARE(int(first->attachments.size()), 1);
    // the next open shares the list read
    std::function<bool()> never = [] { return false; };
    const AVIOInterruptCB plain{&Interrupt, &never};
    QCOMPARE(SharedMatroskaAttachments(name, plain), first);
    QCOMPARE(MatroskaListingReads(), before + 1);
}

void tst_MatroskaAttachments::picturesBounded_data()
{
    QTest::addColumn<QList<qint64>>("sizes");
    QTest::addColumn<int>("kept");
    const qint64 mb = 1024 * 1024;
    QTest::newRow("a cover") << QList<qint64>{200 * 1024} << 1;
    QTest::newRow("front and back") << QList<qint64>{3 * mb, 2 * mb} << 2;
    QTest::newRow("six of 250 MB") << QVector<qint64>(6, 250 * mb).toList() << 0;
    QTest::newRow("twelve small") << QVector<qint64>(12, 100 * 1024).toList() << kMaxKeptPictures;
    QTest::newRow("a large one among covers") << QList<qint64>{mb, 40 * mb, mb} << 2;
    QTest::newRow("up to the bytes") << QList<qint64>{20 * mb, 10 * mb, 5 * mb, mb} << 3;
}

// A cover is kept (a picture stream of its own), within a count and a size like the fonts'.
void tst_MatroskaAttachments::picturesBounded()
{
    QFETCH(QList<qint64>, sizes);
    QFETCH(int, kept);
    for (const AttachmentUse use : {AttachmentUse::PicturesOnly, AttachmentUse::PicturesAndFonts}) {
        KeptAttachments taken;
        int n = 0;
        for (const qint64 size : sizes) {
            MatroskaAttachment a;
            a.mimeType = "image/png";
            a.dataBytes = size;
            n += KeepAttachment(a, use, &taken);
        }
        QCOMPARE(n, kept);
    }
}

// A file of many pictures: the input is given the first kMaxKeptPictures, and steps over the
// others without reading them.
void tst_MatroskaAttachments::manyPicturesSteppedOver()
{
    constexpr int kPictures = 20;
    const QByteArray png = Png(16) + QByteArray(512 * 1024, '\0'); // a picture, and room it does not use
    QByteArray files;
    for (int i = 0; i < kPictures; ++i)
        files += AttachedFile(QByteArray("cover") + QByteArray::number(i) + ".png", "image/png", png);
    const QByteArray list = Element(kAttachments, files);
    const QString path =
        write("pictures.mkv", Compose(m_parts.header, {{kAttachments, 0}}, list, m_parts.front + m_parts.clusters));
    MediaInput in;
    QCOMPARE(in.open(path), 0);
    int covers = 0;
    for (unsigned i = 0; i < in.format()->nb_streams; ++i)
        covers += (in.format()->streams[i]->disposition & AV_DISPOSITION_ATTACHED_PIC) != 0;
    QCOMPARE(covers, kMaxKeptPictures);
    // of the twelve left out, no more than the reader's buffer (64 KB) of each is read
    QVERIFY2(in.format()->pb->bytes_read < QFileInfo(path).size() - 8 * png.size(),
             qPrintable(QString::number(in.format()->pb->bytes_read)));
}

void tst_MatroskaAttachments::cutShortFails_data()
{
    QTest::addColumn<QByteArray>("mime");
    QTest::addColumn<bool>("fonts");
    QTest::addColumn<bool>("readsAttachment");
    QTest::newRow("a picture, the player's open") << QByteArray("image/png") << false << false;
    QTest::newRow("a picture, the fonts' read") << QByteArray("image/png") << true << false;
    QTest::newRow("a font, the player's open") << QByteArray("application/x-truetype-font") << false << false;
    // a font the fonts' read takes is read up to the cut, as libavformat reads it
    QTest::newRow("a font, the fonts' read") << QByteArray("application/x-truetype-font") << true << true;
}

// A file whose Segment ends inside an attachment holds no picture nor sound: its open fails at
// once, as libavformat's own read of the file does, without reading the attachment it does not
// give the input (the bytes this process reads tell).
void tst_MatroskaAttachments::cutShortFails()
{
    QFETCH(QByteArray, mime);
    QFETCH(bool, fonts);
    QFETCH(bool, readsAttachment);
    constexpr int kAttachmentBytes = 4 * 1024 * 1024;
    QByteArray data = mime.startsWith("image/") ? Png(8) : QByteArray("\x00\x01\x00\x00", 4);
    data.append(QByteArray(kAttachmentBytes - data.size(), 'A'));
    // the covers an input is given come first, so a picture cut short is beyond their count
    QByteArray covers;
    for (int i = 0; i < kMaxKeptPictures; ++i)
        covers += AttachedFile("cover.png", "image/png", Png(8));
    const QByteArray list = Element(kAttachments, covers + AttachedFile("a", mime, data));
    const QByteArray whole =
        Compose(m_parts.header, {{kAttachments, m_parts.front.size()}}, m_parts.front + list, m_parts.clusters);
    const QString path = write("cut.mkv", whole.left(whole.size() - m_parts.clusters.size() - list.size() / 2));
    MediaInput::OpenOptions options;
    options.attachments = fonts ? AttachmentUse::PicturesAndFonts : AttachmentUse::PicturesOnly;
    MediaInput in;
    const qint64 before = BytesReadByProcess();
    QVERIFY(before >= 0);
    QVERIFY(in.open(path, options) < 0);
    const qint64 read = BytesReadByProcess() - before;
    if (readsAttachment)
        QVERIFY2(read >= kAttachmentBytes / 2, qPrintable(QString::number(read)));
    else
        QVERIFY2(read < kAttachmentBytes / 4, qPrintable(QString::number(read)));
}

// An MKV made by ffmpeg with fonts and a cover attached: the list names every one of them, and
// the inputs are given the same attachments libavformat reads from the file by itself.
void tst_MatroskaAttachments::ordinaryFileAsEver()
{
    QStringList fonts;
    QDirIterator it(QStringLiteral("/usr/share/fonts"), {QStringLiteral("*.ttf")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext() && fonts.size() < 3) {
        const QString font = it.next();
        if (QFileInfo(font).size() < SubtitleLimits::kMaxAttachedFontBytes / 4)
            fonts << font;
    }
    if (fonts.isEmpty())
        QSKIP("no TrueType font installed");
    const QString cover = write("cover.png", Png(64));
    QStringList args{"-i", m_clip, "-map", "0", "-c", "copy"};
    for (int i = 0; i < fonts.size(); ++i)
        args << "-attach" << fonts[i] << QStringLiteral("-metadata:s:t:%1").arg(i)
             << "mimetype=application/x-truetype-font";
    args << "-attach" << cover << QStringLiteral("-metadata:s:t:%1").arg(fonts.size()) << "mimetype=image/png";
    const QString path = m_dir.filePath("fonts.mkv");
    QCOMPARE(ZvTest::Run("ffmpeg", QStringList{"-v", "error", "-y"} + args + QStringList{path}), 0);

    const MatroskaListing listing = ListMatroskaAttachments(QFile::encodeName(path));
    QCOMPARE(int(listing.attachments.size()), fonts.size() + 1);
    QVERIFY(!listing.counters.overBudget);
    for (int i = 0; i < fonts.size(); ++i) {
        QCOMPARE(listing.attachments[size_t(i)].mimeType, QByteArray("application/x-truetype-font"));
        QCOMPARE(listing.attachments[size_t(i)].dataBytes, int64_t(QFileInfo(fonts[i]).size()));
    }
    QCOMPARE(listing.attachments.back().mimeType, QByteArray("image/png"));

    // what libavformat reads by itself
    AVFormatContext* plain = nullptr;
    QCOMPARE(avformat_open_input(&plain, QFile::encodeName(path).constData(), nullptr, nullptr), 0);
    const QStringList all = AttachmentStreams(plain);
    avformat_close_input(&plain);
    QCOMPARE(all.size(), fonts.size() + 1);

    MediaInput::OpenOptions withFonts;
    withFonts.attachments = AttachmentUse::PicturesAndFonts;
    MediaInput in;
    QCOMPARE(in.open(path, withFonts), 0);
    QCOMPARE(AttachmentStreams(in.format()), all);
    const QList<AttachedFont> read = ReadAttachedFonts(in.format());
    QCOMPARE(read.size(), fonts.size());
    for (int i = 0; i < fonts.size(); ++i) {
        QFile f(fonts[i]);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(read[i].name, QFileInfo(fonts[i]).fileName());
        QVERIFY(read[i].data == f.readAll());
    }
    MediaInput plainOpen;
    QCOMPARE(plainOpen.open(path), 0);
    QCOMPARE(AttachmentStreams(plainOpen.format()), QStringList{all.last()}); // the cover alone
}

ZV_TEST_MAIN(tst_MatroskaAttachments)
#include "tst_matroskaattachments.moc"
