#include "MatroskaAttachments.h"

#include "AttachedFonts.h"
#include "SafeInput.h"
#include "SubtitleLimits.h"

#include <QtGlobal>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include <sys/stat.h>
#include <unistd.h>

extern "C" {
#include <libavformat/avio.h>
#include <libavutil/mem.h>
}

namespace QtAV {

namespace {

constexpr uint32_t kEbmlHeader = 0x1A45DFA3;
constexpr uint32_t kSegment = 0x18538067;
constexpr uint32_t kSeekHead = 0x114D9B74;
constexpr uint32_t kSeek = 0x4DBB;
constexpr uint32_t kSeekId = 0x53AB;
constexpr uint32_t kSeekPosition = 0x53AC;
constexpr uint32_t kCluster = 0x1F43B675;
constexpr uint32_t kAttachments = 0x1941A469;
constexpr uint32_t kAttachedFile = 0x61A7;
constexpr uint32_t kFileMimeType = 0x4660;
constexpr uint32_t kFileData = 0x465C;
// The name an attachment left out is given: a two-byte ID no Matroska element has, which the
// reader steps over as an element it does not know.
constexpr uint8_t kRenamed[2] = {0x7E, 0x7E};
constexpr int64_t kUnknownSize = -1;

struct Element
{
    uint32_t id = 0;
    int64_t data = 0; // offset of its data
    int64_t size = 0; // kUnknownSize when not stated
    int64_t end() const { return data + size; }
};

// One read of a plain file's elements, counted against one budget at every depth. A header is
// read once however often it is asked for, and a walk through an element's children stops at
// a position an earlier walk passed (lists that overlap, or are named twice, are read once).
class Walker
{
public:
    Walker(const QByteArray& path, const AVIOInterruptCB* interrupt, const MatroskaReadBudget& budget,
           MatroskaReadCounters* counters)
        : m_fd(OpenPlainFile(path))
        , m_interrupt(interrupt)
        , m_budget(budget)
        , m_counters(counters)
    {
    }
    // Reads from an opened descriptor, which stays the caller's.
    Walker(int fd, const AVIOInterruptCB* interrupt, const MatroskaReadBudget& budget, MatroskaReadCounters* counters)
        : m_fd(fd)
        , m_ownFd(false)
        , m_interrupt(interrupt)
        , m_budget(budget)
        , m_counters(counters)
    {
    }
    ~Walker()
    {
        if (m_ownFd && m_fd >= 0)
            ::close(m_fd);
    }
    Walker(const Walker&) = delete;
    Walker& operator=(const Walker&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    // Nothing more is read: the budget is spent or the read was interrupted.
    bool stopped() const { return m_stopped; }

    // Reads through a block of the file, so that a walk over small elements costs a read per
    // block; every byte taken from the file counts.
    int read(int64_t at, uint8_t* buf, int size)
    {
        int done = 0;
        while (done < size && !m_stopped) {
            const int64_t pos = at + done;
            if (pos < m_blockAt || pos >= m_blockAt + m_blockSize) {
                if (pos >= m_fileEnd || !fill(pos))
                    break;
            }
            const int n = int(std::min<int64_t>(size - done, m_blockAt + m_blockSize - pos));
            std::memcpy(buf + done, m_block + (pos - m_blockAt), size_t(n));
            done += n;
        }
        return done;
    }

    // The element header at `at` (read once): an ID of 1-4 bytes and a size of 1-8 bytes.
    bool element(int64_t at, Element* e)
    {
        const auto known = m_headers.find(at);
        if (known != m_headers.end()) {
            *e = known->second;
            return e->id != 0;
        }
        if (m_stopped || interrupted() || m_counters->elements >= m_budget.elements) {
            if (!m_stopped)
                stop(false);
            return false;
        }
        ++m_counters->elements;
        Element read;
        const bool ok = parse(at, &read);
        if (m_stopped)
            return false; // not known: a later read may still find it
        m_headers.emplace(at, ok ? read : Element());
        *e = read;
        return ok;
    }

    // The next child of a walk at `at`; false also where a walk has been before (what follows
    // from there has been read) and at a child of unknown size.
    bool child(int64_t at, Element* e)
    {
        if (!m_walked.insert(at).second)
            return false;
        return element(at, e) && e->size != kUnknownSize;
    }

    uint64_t readUnsigned(const Element& e)
    {
        uint8_t b[8];
        const int size = int(std::min<int64_t>(e.size, 8));
        if (size <= 0 || read(e.data, b, size) != size)
            return 0;
        uint64_t v = 0;
        for (int i = 0; i < size; ++i)
            v = (v << 8) | b[i];
        return v;
    }

private:
    bool interrupted()
    {
        if (!m_interrupt || !m_interrupt->callback || !m_interrupt->callback(m_interrupt->opaque))
            return false;
        stop(true);
        return true;
    }

    void stop(bool interrupt)
    {
        if (m_stopped)
            return;
        m_stopped = true;
        if (interrupt) {
            m_counters->interrupted = true;
            return;
        }
        m_counters->overBudget = true;
        qWarning("Matroska attachments: listing stopped after %lld elements and %lld bytes, more than a real file "
                 "holds; the media is read with the attachments found so far",
                 static_cast<long long>(m_counters->elements), static_cast<long long>(m_counters->bytes));
    }

    bool parse(int64_t at, Element* e)
    {
        uint8_t b[12];
        const int n = read(at, b, sizeof b);
        if (n < 2 || b[0] == 0)
            return false;
        int idLength = 1;
        while (idLength <= 4 && !(b[0] & (0x80 >> (idLength - 1))))
            ++idLength;
        if (idLength > 4 || n < idLength + 1)
            return false;
        uint32_t id = 0;
        for (int i = 0; i < idLength; ++i)
            id = (id << 8) | b[i];
        const uint8_t first = b[idLength];
        int sizeLength = 1;
        while (sizeLength <= 8 && !(first & (0x80 >> (sizeLength - 1))))
            ++sizeLength;
        if (sizeLength > 8 || n < idLength + sizeLength)
            return false;
        uint64_t size = first & (0xFF >> sizeLength);
        bool allOnes = size == (0xFFu >> sizeLength);
        for (int i = 1; i < sizeLength; ++i) {
            size = (size << 8) | b[idLength + i];
            allOnes = allOnes && b[idLength + i] == 0xFF;
        }
        e->id = id;
        e->data = at + idLength + sizeLength;
        e->size = allOnes ? kUnknownSize : int64_t(std::min<uint64_t>(size, uint64_t(INT64_MAX / 2)));
        return true;
    }

    // Reads the block from `at` on; false at the end of the file or past the budget.
    bool fill(int64_t at)
    {
        if (m_counters->bytes + kBlockBytes > m_budget.bytes) {
            stop(false);
            return false;
        }
        const ssize_t n = ::pread(m_fd, m_block, sizeof m_block, off_t(at));
        m_blockAt = at;
        m_blockSize = n < 0 ? 0 : int(n);
        m_counters->bytes += m_blockSize;
        if (m_blockSize < kBlockBytes)
            m_fileEnd = std::min(m_fileEnd, at + m_blockSize); // also on an error: nothing further is read
        return m_blockSize > 0;
    }

    static constexpr int kBlockBytes = 512;
    uint8_t m_block[kBlockBytes];
    int64_t m_blockAt = -1;
    int m_blockSize = 0;
    int64_t m_fileEnd = INT64_MAX;
    int m_fd;
    bool m_ownFd = true;
    const AVIOInterruptCB* m_interrupt;
    MatroskaReadBudget m_budget;
    MatroskaReadCounters* m_counters;
    bool m_stopped = false;
    std::unordered_map<int64_t, Element> m_headers; // id 0: no element there
    std::unordered_set<int64_t> m_walked;
};

// The Attachments lists and further seek heads a seek head names.
void ReadSeekHead(Walker& w, const Element& head, int64_t segmentData, std::set<int64_t>* lists,
                  std::vector<int64_t>* heads)
{
    Element seek;
    for (int64_t at = head.data; at < head.end() && w.child(at, &seek); at = seek.end()) {
        if (seek.id != kSeek)
            continue;
        uint32_t id = 0;
        int64_t position = -1;
        Element child;
        for (int64_t in = seek.data; in < seek.end() && w.child(in, &child); in = child.end()) {
            if (child.id == kSeekId && child.size <= 4)
                id = uint32_t(w.readUnsigned(child));
            else if (child.id == kSeekPosition)
                position = int64_t(w.readUnsigned(child) & 0x3FFFFFFFFFFFFFFFull);
        }
        if (position < 0)
            continue;
        if (id == kAttachments)
            lists->insert(segmentData + position);
        else if (id == kSeekHead)
            heads->push_back(segmentData + position);
    }
}

void ReadAttachedFile(Walker& w, const Element& file, MatroskaAttachment* a)
{
    Element child;
    for (int64_t in = file.data; in < file.end() && w.child(in, &child); in = child.end()) {
        if (child.id == kFileMimeType && child.size <= 255) {
            a->mimeType.resize(int(child.size));
            if (w.read(child.data, reinterpret_cast<uint8_t*>(a->mimeType.data()), int(child.size)) != child.size)
                a->mimeType.clear();
            const int nul = a->mimeType.indexOf('\0');
            if (nul >= 0)
                a->mimeType.truncate(nul);
        } else if (child.id == kFileData) {
            a->dataBytes = child.size;
            a->head.resize(int(std::min<int64_t>(child.size, 12)));
            a->head.resize(w.read(child.data, reinterpret_cast<uint8_t*>(a->head.data()), a->head.size()));
        }
    }
}

void ReadAttachments(Walker& w, const Element& list, std::vector<MatroskaAttachment>* out)
{
    Element file;
    for (int64_t at = list.data; at < list.end() && w.child(at, &file); at = file.end()) {
        if (file.id != kAttachedFile)
            continue;
        MatroskaAttachment a;
        a.at = at;
        ReadAttachedFile(w, file, &a);
        // also one whose fields were cut short by the budget: unless it is kept, it is hidden
        out->push_back(a);
    }
}

void List(Walker& w, std::vector<MatroskaAttachment>* found)
{
    Element header;
    Element segment;
    if (!w.element(0, &header) || header.id != kEbmlHeader || header.size == kUnknownSize
        || !w.element(header.end(), &segment) || segment.id != kSegment)
        return;
    const int64_t segmentEnd = segment.size == kUnknownSize ? INT64_MAX : segment.end();
    std::set<int64_t> lists;
    std::vector<int64_t> heads;
    Element e;
    for (int64_t at = segment.data; at < segmentEnd && w.child(at, &e) && e.id != kCluster; at = e.end()) {
        if (e.id == kSeekHead)
            heads.push_back(at);
        else if (e.id == kAttachments)
            lists.insert(at);
    }
    // the seek heads found, and those they name, each once
    std::set<int64_t> headsRead;
    while (!heads.empty() && !w.stopped()) {
        const int64_t at = heads.back();
        heads.pop_back();
        Element head;
        if (headsRead.insert(at).second && w.element(at, &head) && head.id == kSeekHead && head.size != kUnknownSize)
            ReadSeekHead(w, head, segment.data, &lists, &heads);
    }
    for (const int64_t at : lists) {
        Element list;
        if (w.element(at, &list) && list.id == kAttachments && list.size != kUnknownSize)
            ReadAttachments(w, list, found);
    }
}

// A file's list stands while the file is the same: its inode's change time moves on every
// write, even one that keeps the size and sets the modification time back (a copy that keeps
// times, touch -d), which the modification time alone would not tell.
struct FileKey
{
    QByteArray path;
    dev_t device;
    ino_t inode;
    off_t size;
    int64_t modifiedNs;
    int64_t changedNs;
    bool operator<(const FileKey& o) const
    {
        return std::tie(path, device, inode, size, modifiedNs, changedNs)
               < std::tie(o.path, o.device, o.inode, o.size, o.modifiedNs, o.changedNs);
    }
};

// The lists read, each held by those who use it, and the last few besides: an engine that
// reads the file itself (libVLC) holds no input of it open while the probes, the thumbnail and
// the track reads open it one after another. The lists being read.
constexpr size_t kRecentListings = 2;
std::mutex g_sharedMutex;
std::condition_variable g_sharedChanged;
std::map<FileKey, std::weak_ptr<const MatroskaListing>> g_shared;
std::deque<std::shared_ptr<const MatroskaListing>> g_recent;
std::set<FileKey> g_reading;
std::atomic<int64_t> g_reads{0};

bool Interrupted(const AVIOInterruptCB& interrupt)
{
    return interrupt.callback && interrupt.callback(interrupt.opaque);
}

} // namespace

MatroskaListing ListMatroskaAttachments(const QByteArray& path, const AVIOInterruptCB* interrupt,
                                        const MatroskaReadBudget& budget)
{
    MatroskaListing listing;
    Walker w(path, interrupt, budget, &listing.counters);
    if (w.isOpen())
        List(w, &listing.attachments);
    return listing;
}

std::shared_ptr<const MatroskaListing> SharedMatroskaAttachments(const QByteArray& path,
                                                                 const AVIOInterruptCB& interrupt)
{
    const int fd = OpenPlainFile(path);
    struct stat st{};
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        if (fd >= 0)
            ::close(fd);
        return nullptr;
    }
    const FileKey key{path,
                      st.st_dev,
                      st.st_ino,
                      st.st_size,
                      int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                      int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
    std::unique_lock<std::mutex> lock(g_sharedMutex);
    for (;;) {
        const auto known = g_shared.find(key);
        if (known != g_shared.end()) {
            if (std::shared_ptr<const MatroskaListing> listing = known->second.lock()) {
                ::close(fd);
                return listing;
            }
            g_shared.erase(known);
        }
        if (!g_reading.count(key))
            break;
        // another open reads it: wait for that, while this open may wait
        g_sharedChanged.wait_for(lock, std::chrono::milliseconds(10));
        lock.unlock();
        const bool stop = Interrupted(interrupt);
        lock.lock();
        if (stop) {
            ::close(fd);
            return nullptr;
        }
    }
    g_reading.insert(key);
    lock.unlock();

    auto listing = std::make_shared<MatroskaListing>();
    {
        Walker w(fd, &interrupt, MatroskaReadBudget(), &listing->counters);
        List(w, &listing->attachments);
    }
    ::close(fd);
    ++g_reads;

    lock.lock();
    g_reading.erase(key);
    // an interrupted read is this open's alone; the next open reads the list again
    if (!listing->counters.interrupted) {
        for (auto it = g_shared.begin(); it != g_shared.end();)
            it = it->second.expired() ? g_shared.erase(it) : std::next(it);
        g_shared[key] = listing;
        g_recent.push_front(listing);
        if (g_recent.size() > kRecentListings)
            g_recent.pop_back();
    }
    g_sharedChanged.notify_all();
    return listing;
}

int64_t MatroskaListingReads()
{
    return g_reads.load();
}

bool KeepAttachment(const MatroskaAttachment& a, AttachmentUse use, KeptAttachments* kept)
{
    if (a.mimeType.toLower().startsWith("image/")) {
        if (kept->pictures >= kMaxKeptPictures || kept->pictureBytes + a.dataBytes > kMaxKeptPictureBytes)
            return false;
        ++kept->pictures;
        kept->pictureBytes += a.dataBytes;
        return true;
    }
    if (use != AttachmentUse::PicturesAndFonts || !IsFontMimeType(a.mimeType)
        || !StartsAsFont(reinterpret_cast<const uint8_t*>(a.head.constData()), a.head.size()))
        return false;
    if (kept->fonts >= SubtitleLimits::kMaxAttachedFonts
        || kept->fontBytes + a.dataBytes > SubtitleLimits::kMaxAttachedFontBytes)
        return false;
    ++kept->fonts;
    kept->fontBytes += a.dataBytes;
    return true;
}

FilteredFile::~FilteredFile()
{
    m_io.reset();
    avio_closep(&m_file);
}

std::unique_ptr<FilteredFile> FilteredFile::Open(const QByteArray& url, const MatroskaListing& listing,
                                                 AttachmentUse use, const AVIOInterruptCB& interrupt)
{
    if (!url.startsWith("file:") || url.startsWith("file://"))
        return nullptr;
    std::vector<int64_t> renamed;
    KeptAttachments kept;
    for (const MatroskaAttachment& a : listing.attachments) {
        if (!KeepAttachment(a, use, &kept))
            renamed.push_back(a.at);
    }
    if (renamed.empty())
        return nullptr;
    std::sort(renamed.begin(), renamed.end());
    std::unique_ptr<FilteredFile> filtered(new FilteredFile);
    filtered->m_renamed = std::move(renamed);
    AVDictionary* opts = nullptr;
    av_dict_set(&opts, "protocol_whitelist", "file", 0);
    const int r = avio_open2(&filtered->m_file, url.constData(), AVIO_FLAG_READ, &interrupt, &opts);
    av_dict_free(&opts);
    if (r < 0)
        return nullptr;
    constexpr int kBufferBytes = 64 * 1024;
    auto* buffer = static_cast<unsigned char*>(av_malloc(kBufferBytes));
    if (!buffer)
        return nullptr;
    filtered->m_io.reset(avio_alloc_context(buffer, kBufferBytes, 0, filtered.get(), &FilteredFile::Read, nullptr,
                                            &FilteredFile::Seek));
    if (!filtered->m_io) {
        av_free(buffer);
        return nullptr;
    }
    filtered->m_io->seekable = AVIO_SEEKABLE_NORMAL;
    return filtered;
}

int FilteredFile::Read(void* opaque, uint8_t* buf, int size)
{
    auto* self = static_cast<FilteredFile*>(opaque);
    const int64_t at = avio_tell(self->m_file);
    const int n = avio_read(self->m_file, buf, size);
    if (n <= 0)
        return n == 0 ? AVERROR_EOF : n;
    // the IDs that start in this block or end in it
    const auto& ids = self->m_renamed;
    for (auto it = std::lower_bound(ids.begin(), ids.end(), at - 1); it != ids.end() && *it < at + n; ++it) {
        for (int i = 0; i < 2; ++i) {
            if (*it + i >= at && *it + i < at + n)
                buf[*it + i - at] = kRenamed[i];
        }
    }
    return n;
}

int64_t FilteredFile::Seek(void* opaque, int64_t offset, int whence)
{
    auto* self = static_cast<FilteredFile*>(opaque);
    if (whence & AVSEEK_SIZE)
        return avio_size(self->m_file);
    return avio_seek(self->m_file, offset, whence & ~AVSEEK_FORCE);
}

} // namespace QtAV
