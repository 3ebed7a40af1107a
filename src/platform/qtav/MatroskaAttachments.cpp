#include "MatroskaAttachments.h"

#include "AttachedFonts.h"
#include "SafeInput.h"
#include "SubtitleLimits.h"

#include <QFile>

#include <algorithm>
#include <cstring>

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
// Elements read at the top level and inside the attachments, at most.
constexpr int kMaxElements = 4096;

class FileReader
{
public:
    // Only a plain file is read: a device or a FIFO has no attachments to list.
    explicit FileReader(const QByteArray& path)
        : m_fd(OpenPlainFile(path))
    {
    }
    ~FileReader()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool isOpen() const { return m_fd >= 0; }
    int read(int64_t at, uint8_t* buf, int size) const
    {
        const ssize_t n = ::pread(m_fd, buf, size_t(size), off_t(at));
        return n < 0 ? 0 : int(n);
    }

private:
    int m_fd;
};

struct Element
{
    uint32_t id = 0;
    int64_t data = 0; // offset of its data
    int64_t size = 0; // kUnknownSize when not stated
    int64_t end() const { return data + size; }
};

// Reads the element header at `at`: an ID of 1-4 bytes and a size of 1-8 bytes.
bool ReadElement(const FileReader& f, int64_t at, Element* e)
{
    uint8_t b[12];
    const int n = f.read(at, b, sizeof b);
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

uint64_t ReadUnsigned(const FileReader& f, const Element& e)
{
    uint8_t b[8];
    const int size = int(std::min<int64_t>(e.size, 8));
    if (size <= 0 || f.read(e.data, b, size) != size)
        return 0;
    uint64_t v = 0;
    for (int i = 0; i < size; ++i)
        v = (v << 8) | b[i];
    return v;
}

// The offsets of the Attachments elements a seek head names.
void ReadSeekHead(const FileReader& f, const Element& head, int64_t segmentData, std::vector<int64_t>* found)
{
    int count = 0;
    for (int64_t at = head.data; at < head.end() && count++ < kMaxElements;) {
        Element seek;
        if (!ReadElement(f, at, &seek) || seek.size == kUnknownSize)
            return;
        if (seek.id == kSeek) {
            uint32_t id = 0;
            int64_t position = -1;
            for (int64_t in = seek.data; in < seek.end();) {
                Element child;
                if (!ReadElement(f, in, &child) || child.size == kUnknownSize)
                    break;
                if (child.id == kSeekId && child.size <= 4)
                    id = uint32_t(ReadUnsigned(f, child));
                else if (child.id == kSeekPosition)
                    position = int64_t(ReadUnsigned(f, child) & 0x3FFFFFFFFFFFFFFFull);
                in = child.end();
            }
            if (id == kAttachments && position >= 0)
                found->push_back(segmentData + position);
        }
        at = seek.end();
    }
}

void ReadAttachments(const FileReader& f, const Element& list, std::vector<MatroskaAttachment>* out)
{
    int count = 0;
    for (int64_t at = list.data; at < list.end() && count++ < kMaxElements;) {
        Element file;
        if (!ReadElement(f, at, &file) || file.size == kUnknownSize)
            return;
        if (file.id == kAttachedFile) {
            MatroskaAttachment a;
            a.at = at;
            for (int64_t in = file.data; in < file.end();) {
                Element child;
                if (!ReadElement(f, in, &child) || child.size == kUnknownSize)
                    break;
                if (child.id == kFileMimeType && child.size <= 255) {
                    a.mimeType.resize(int(child.size));
                    if (f.read(child.data, reinterpret_cast<uint8_t*>(a.mimeType.data()), int(child.size)) != child.size)
                        a.mimeType.clear();
                    const int nul = a.mimeType.indexOf('\0');
                    if (nul >= 0)
                        a.mimeType.truncate(nul);
                } else if (child.id == kFileData) {
                    a.dataBytes = child.size;
                    a.head.resize(int(std::min<int64_t>(child.size, 12)));
                    a.head.resize(f.read(child.data, reinterpret_cast<uint8_t*>(a.head.data()), a.head.size()));
                }
                in = child.end();
            }
            out->push_back(a);
        }
        at = file.end();
    }
}

} // namespace

std::vector<MatroskaAttachment> ListMatroskaAttachments(const QByteArray& path)
{
    std::vector<MatroskaAttachment> found;
    const FileReader f(path);
    if (!f.isOpen())
        return found;
    Element header;
    Element segment;
    if (!ReadElement(f, 0, &header) || header.id != kEbmlHeader || header.size == kUnknownSize
        || !ReadElement(f, header.end(), &segment) || segment.id != kSegment)
        return found;
    const int64_t segmentEnd = segment.size == kUnknownSize ? INT64_MAX : segment.end();
    std::vector<int64_t> lists;
    int count = 0;
    for (int64_t at = segment.data; at < segmentEnd && count++ < kMaxElements;) {
        Element e;
        if (!ReadElement(f, at, &e) || e.size == kUnknownSize || e.id == kCluster)
            break;
        if (e.id == kSeekHead)
            ReadSeekHead(f, e, segment.data, &lists);
        else if (e.id == kAttachments)
            lists.push_back(at);
        at = e.end();
    }
    std::sort(lists.begin(), lists.end());
    lists.erase(std::unique(lists.begin(), lists.end()), lists.end());
    for (const int64_t at : lists) {
        Element list;
        if (ReadElement(f, at, &list) && list.id == kAttachments && list.size != kUnknownSize)
            ReadAttachments(f, list, &found);
    }
    return found;
}

bool KeepAttachment(const MatroskaAttachment& a, AttachmentUse use, int* fonts, int64_t* fontBytes)
{
    if (a.mimeType.toLower().startsWith("image/"))
        return true;
    if (use != AttachmentUse::PicturesAndFonts || !IsFontMimeType(a.mimeType)
        || !StartsAsFont(reinterpret_cast<const uint8_t*>(a.head.constData()), a.head.size()))
        return false;
    if (*fonts >= SubtitleLimits::kMaxAttachedFonts || *fontBytes + a.dataBytes > SubtitleLimits::kMaxAttachedFontBytes)
        return false;
    ++*fonts;
    *fontBytes += a.dataBytes;
    return true;
}

FilteredFile::~FilteredFile()
{
    m_io.reset();
    avio_closep(&m_file);
}

std::unique_ptr<FilteredFile> FilteredFile::Open(const QByteArray& url, AttachmentUse use,
                                                 const AVIOInterruptCB& interrupt)
{
    if (!url.startsWith("file:") || url.startsWith("file://"))
        return nullptr;
    std::vector<int64_t> renamed;
    int fonts = 0;
    int64_t fontBytes = 0;
    for (const MatroskaAttachment& a : ListMatroskaAttachments(url.mid(5))) {
        if (!KeepAttachment(a, use, &fonts, &fontBytes))
            renamed.push_back(a.at);
    }
    if (renamed.empty())
        return nullptr;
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
    for (const int64_t id : self->m_renamed) {
        for (int i = 0; i < 2; ++i) {
            if (id + i >= at && id + i < at + n)
                buf[id + i - at] = kRenamed[i];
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
