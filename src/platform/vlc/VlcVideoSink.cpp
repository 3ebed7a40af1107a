#include "VlcVideoSink.h"

#include "LongReads.h"
#include "VlcHandles.h"

#include <QMetaObject>
#include <QThreadPool>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include <vlc/vlc.h>

#include <sys/mman.h>

extern "C" {
#include <libavutil/imgutils.h>
#include <libavutil/mem.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

namespace {

// The picture handle of a quiet feed's own buffer.
const quintptr kQuietPicture = 3;
// Rows are aligned for libswscale's vector code, which also reads a little past the end.
const int kAlign = 64;
// Converted pictures larger than this on a side are not made (a broken size request).
const int kMaxSide = 16384;
// Paused this long since the last wake, libVLC's video thread may be held (see setPaused()).
constexpr std::chrono::milliseconds kIdleAfter(1000);
// and is held this long at most at a time.
constexpr std::chrono::milliseconds kIdleHoldMax(3000);

struct Chroma
{
    const char* fourcc;
    AVPixelFormat format;
    bool fullRange;
};

// libVLC's chromas the sink takes as the decoder delivers them; any other one is asked as I420,
// which libVLC converts to.
const Chroma kChromas[] = {
    {"I420", AV_PIX_FMT_YUV420P, false}, {"J420", AV_PIX_FMT_YUV420P, true},
    {"NV12", AV_PIX_FMT_NV12, false},    {"I422", AV_PIX_FMT_YUV422P, false},
    {"J422", AV_PIX_FMT_YUV422P, true},  {"I444", AV_PIX_FMT_YUV444P, false},
    {"J444", AV_PIX_FMT_YUV444P, true},  {"RV32", AV_PIX_FMT_BGR0, true},
};

// The visible size of the player's video track as shown (turned upright as libVLC turns the
// pictures); empty when unknown. Read from the media's track list, which is filled before the
// video output starts.
QSize VisibleSize(libvlc_media_player_t* player)
{
    if (!player)
        return QSize();
    const VlcMediaRef media(libvlc_media_player_get_media(player));
    if (!media)
        return QSize();
    const VlcMediaTracks tracks(media.get());
    const unsigned count = tracks.count();
    QSize size;
    for (unsigned i = 0; i < count; ++i) {
        const libvlc_media_track_t* t = tracks[i];
        if (t->i_type != libvlc_track_video || !t->video || t->video->i_width == 0 || t->video->i_height == 0)
            continue;
        size = QSize(int(t->video->i_width), int(t->video->i_height));
        if (t->video->i_orientation >= libvlc_video_orient_left_top)
            size.transpose();
        break; // the first video track is the one libVLC shows
    }
    if (size.width() > kMaxSide || size.height() > kMaxSide)
        return QSize();
    return size;
}

// Memory for a picture, freed with free(). Pictures of a megabyte and more take whole 2 MiB
// pages where the system offers them (transparent huge pages on request): the first write
// into a fresh page costs a fault, and on virtual machines a thousand faults of small pages
// cost tens of milliseconds, a few huge ones well under one. Not cleared: every picture is
// written whole before it is read.
void* PictureAlloc(size_t bytes)
{
    constexpr size_t kHugePage = size_t(2) << 20;
    const bool huge = bytes >= kHugePage / 2;
    const size_t size = huge ? (bytes + kHugePage - 1) & ~(kHugePage - 1) : bytes;
    void* data = nullptr;
    if (posix_memalign(&data, huge ? kHugePage : size_t(kAlign), size) != 0)
        return nullptr;
#ifdef MADV_HUGEPAGE
    if (huge)
        ::madvise(data, size, MADV_HUGEPAGE);
#endif
    return data;
}

// An RGB32 image whose rows and end are padded for libswscale.
QImage PaddedImage(const QSize& size)
{
    const qsizetype stride = ((qsizetype(size.width()) * 4 + kAlign - 1) / kAlign) * kAlign;
    const size_t bytes = size_t(stride) * size_t(size.height() + 1) + kAlign;
    auto* data = static_cast<uchar*>(PictureAlloc(bytes));
    if (!data)
        return QImage();
    return QImage(data, size.width(), size.height(), stride, QImage::Format_RGB32, [](void* p) { std::free(p); },
                  data);
}

} // namespace

// The format of one feed's pictures: planes laid one after the other in one buffer.
struct VlcVideoSink::Layout
{
    AVPixelFormat format = AV_PIX_FMT_NONE;
    bool fullRange = false;
    int width = 0;
    int height = 0;
    int planes = 0;
    size_t offset[4] = {0, 0, 0, 0};
    int pitch[4] = {0, 0, 0, 0};
    int rowBytes[4] = {0, 0, 0, 0}; // bytes of picture in each row (the rest is padding)
    int rows[4] = {0, 0, 0, 0};
    size_t size = 0;
};

// A picture buffer libVLC writes into (whole, before it is shown; the padding is never shown).
struct VlcVideoSink::Source
{
    explicit Source(size_t bytes)
        : data(static_cast<uint8_t*>(PictureAlloc(bytes)))
        , size(data ? bytes : 0)
    {
    }
    ~Source() { std::free(data); }
    Source(const Source&) = delete;
    Source& operator=(const Source&) = delete;

    uint8_t* data;
    size_t size;
    int readers = 0; // conversions off libVLC's thread reading it (under the sink's lock)
    quint64 begun = 0; // the sink's number of the picture libVLC writes or wrote into it
};

namespace {

// Whether two pictures of one layout hold the same pixels (padding aside). libVLC hands the
// picture shown over again while paused (about twelve times a second), each time copied anew
// into a buffer of ours. With a step above 1 only every step-th row from the given one is
// compared: a picture handed over again after one found the same differs, if at all, by what
// libVLC draws over it (a subtitle, tens of rows high), and the next ones look at the other rows.
bool SamePixels(const VlcVideoSink::Layout& layout, const VlcVideoSink::Source& a, const VlcVideoSink::Source& b,
                int step = 1, int first = 0)
{
    if (!a.data || !b.data || a.size < layout.size || b.size < layout.size)
        return false;
    for (int i = 0; i < layout.planes; ++i) {
        const size_t pitch = size_t(layout.pitch[i]);
        const uint8_t* pa = a.data + layout.offset[i];
        const uint8_t* pb = b.data + layout.offset[i];
        for (int row = first % step; row < layout.rows[i]; row += step) {
            if (std::memcmp(pa + size_t(row) * pitch, pb + size_t(row) * pitch, size_t(layout.rowBytes[i])) != 0)
                return false;
        }
    }
    return true;
}

// The planes of a layout of known format and size, laid one after the other in one buffer.
void FillPlanes(VlcVideoSink::Layout* layout)
{
    const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(layout->format);
    int linesizes[4] = {0, 0, 0, 0};
    av_image_fill_linesizes(linesizes, layout->format, layout->width);
    layout->planes = av_pix_fmt_count_planes(layout->format);
    size_t offset = 0;
    for (int i = 0; i < layout->planes; ++i) {
        const bool chromaPlane = i == 1 || i == 2;
        const int rows = chromaPlane ? AV_CEIL_RSHIFT(layout->height, desc->log2_chroma_h) : layout->height;
        const int pitch = FFALIGN(linesizes[i], kAlign);
        layout->pitch[i] = pitch;
        layout->rowBytes[i] = linesizes[i];
        layout->rows[i] = rows;
        layout->offset[i] = offset;
        offset += size_t(pitch) * size_t(rows + 1); // a spare row for libVLC's and libswscale's copies
    }
    layout->size = offset + kAlign;
}
} // namespace

struct VlcVideoSink::Feed
{
    std::shared_ptr<VlcVideoSink> sink;   // kept alive while the player may call back
    libvlc_media_player_t* player = nullptr; // whose track tells the visible size
    std::shared_ptr<const Layout> layout;  // format of this feed's pictures
    std::shared_ptr<Source> writing;       // the buffer libVLC writes into now
};

// One libswscale pass from a source picture to RGB at the shown size. Planar YUV that is scaled
// is scaled in its own format first and then converted at the shown size, which takes
// libswscale's fast unscaled path; the converted images are reused once nobody holds them.
class VlcVideoSink::Converter
{
public:
    ~Converter()
    {
        sws_freeContext(m_direct);
        sws_freeContext(m_scale);
        sws_freeContext(m_convert);
        std::free(m_scaled[0]);
    }

    QImage convert(const Layout& layout, const Source& source, QSize size)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (layout.width <= 0 || layout.height <= 0 || !source.data || source.size < layout.size)
            return QImage();
        if (size.isEmpty())
            size = QSize(layout.width, layout.height);
        size = size.boundedTo(QSize(kMaxSide, kMaxSide));
        QImage image = takeImage(size);
        if (image.isNull())
            return QImage();
        // Nobody else holds the image (checked in takeImage): writing does not detach it.
        uint8_t* dst[4] = {const_cast<uchar*>(image.constBits()), nullptr, nullptr, nullptr};
        int dstStride[4] = {int(image.bytesPerLine()), 0, 0, 0};
        const uint8_t* src[4] = {nullptr, nullptr, nullptr, nullptr};
        int srcStride[4] = {0, 0, 0, 0};
        for (int i = 0; i < layout.planes; ++i) {
            src[i] = source.data + layout.offset[i];
            srcStride[i] = layout.pitch[i];
        }
        const bool scaled = size != QSize(layout.width, layout.height);
        const bool yuv = layout.format == AV_PIX_FMT_YUV420P || layout.format == AV_PIX_FMT_YUV422P
            || layout.format == AV_PIX_FMT_YUV444P || layout.format == AV_PIX_FMT_NV12;
        bool ok = false;
        if (scaled && yuv) {
            if (!m_scaled[0] || m_scaledSize != size || m_scaledFormat != layout.format) {
                std::free(m_scaled[0]);
                m_scaled[0] = nullptr;
                m_scaledSize = QSize();
                const int bytes = av_image_get_buffer_size(layout.format, size.width(), size.height() + 1, kAlign);
                auto* data = bytes > 0 ? static_cast<uint8_t*>(PictureAlloc(size_t(bytes) + kAlign)) : nullptr;
                if (data
                    && av_image_fill_arrays(m_scaled, m_scaledStride, data, layout.format, size.width(),
                                            size.height() + 1, kAlign)
                        >= 0) {
                    m_scaledSize = size;
                    m_scaledFormat = layout.format;
                } else {
                    std::free(data);
                    m_scaled[0] = nullptr;
                }
            }
            m_scale = sws_getCachedContext(m_scale, layout.width, layout.height, layout.format, size.width(),
                                           size.height(), layout.format, SWS_BILINEAR, nullptr, nullptr, nullptr);
            m_convert = sws_getCachedContext(m_convert, size.width(), size.height(), layout.format, size.width(),
                                             size.height(), AV_PIX_FMT_BGRA, SWS_POINT, nullptr, nullptr, nullptr);
            if (m_scaled[0] && m_scale && m_convert) {
                setColorspace(m_convert, layout, size, &m_convertColors);
                ok = sws_scale(m_scale, src, srcStride, 0, layout.height, m_scaled, m_scaledStride) > 0
                    && sws_scale(m_convert, m_scaled, m_scaledStride, 0, size.height(), dst, dstStride) > 0;
            }
        } else {
            m_direct = sws_getCachedContext(m_direct, layout.width, layout.height, layout.format, size.width(),
                                            size.height(), AV_PIX_FMT_BGRA, scaled ? SWS_BILINEAR : SWS_POINT,
                                            nullptr, nullptr, nullptr);
            if (m_direct) {
                setColorspace(m_direct, layout, size, &m_directColors);
                ok = sws_scale(m_direct, src, srcStride, 0, layout.height, dst, dstStride) > 0;
            }
        }
        return ok ? image : QImage();
    }

private:
    // What a context's colour details were set for: given again (which rebuilds its colour
    // tables) only when the source or the shown size changed, which is also when a context may
    // have been made anew.
    struct ColorKey {
        const SwsContext* sws = nullptr;
        int key[6] = {0, 0, 0, 0, 0, 0};
    };

    // BT.709 for high-definition pictures, BT.601 below, as players guess without colour facts.
    static void setColorspace(SwsContext* sws, const Layout& layout, const QSize& size, ColorKey* last)
    {
        if (layout.format == AV_PIX_FMT_BGR0)
            return;
        const int key[6] = {int(layout.format), layout.fullRange ? 1 : 0, layout.width, layout.height, size.width(),
                            size.height()};
        if (last->sws == sws && std::equal(key, key + 6, last->key))
            return;
        const bool hd = qMax(layout.width, layout.height) >= 1280 || qMin(layout.width, layout.height) >= 720;
        const int* coefficients = sws_getCoefficients(hd ? SWS_CS_ITU709 : SWS_CS_ITU601);
        sws_setColorspaceDetails(sws, coefficients, layout.fullRange ? 1 : 0, sws_getCoefficients(SWS_CS_DEFAULT),
                                 1, 0, 1 << 16, 1 << 16);
        last->sws = sws;
        std::copy(key, key + 6, last->key);
    }

    QImage takeImage(const QSize& size)
    {
        for (const QImage& image : m_pool) {
            if (image.size() == size && image.isDetached())
                return image;
        }
        // Images of another size, or all still held: replace the oldest free one, keep at most
        // four (the newest shown, one being painted, one being written and a spare).
        QImage fresh = PaddedImage(size);
        if (fresh.isNull())
            return QImage();
        for (QImage& image : m_pool) {
            if (image.isDetached()) {
                image = fresh;
                return fresh;
            }
        }
        if (m_pool.size() < 4)
            m_pool.push_back(fresh);
        return fresh;
    }

    std::mutex m_mutex;
    SwsContext* m_direct = nullptr;
    SwsContext* m_scale = nullptr;
    SwsContext* m_convert = nullptr;
    ColorKey m_directColors;
    ColorKey m_convertColors;
    uint8_t* m_scaled[4] = {nullptr, nullptr, nullptr, nullptr};
    int m_scaledStride[4] = {0, 0, 0, 0};
    QSize m_scaledSize;
    AVPixelFormat m_scaledFormat = AV_PIX_FMT_NONE;
    std::vector<QImage> m_pool;
};

VlcVideoSink::VlcVideoSink()
    : m_converter(new Converter)
{
}

VlcVideoSink::~VlcVideoSink() = default;

std::shared_ptr<VlcVideoSink::Feed> VlcVideoSink::openFeed(libvlc_media_player_t* player)
{
    auto feed = std::make_shared<Feed>();
    feed->sink = shared_from_this();
    feed->player = player;
    QMutexLocker lock(&m_mutex);
    m_feed = feed.get();
    dropPicture();
    return feed;
}

void VlcVideoSink::notify()
{
    if (m_target && !m_notifyPending.exchange(true))
        QMetaObject::invokeMethod(m_target.data(), "frameReady", Qt::QueuedConnection);
}

void VlcVideoSink::counted()
{
    if (m_pictures++ == 0 && m_formatListener)
        QMetaObject::invokeMethod(m_formatListener.data(), "videoPicturesBegan", Qt::QueuedConnection);
}

void VlcVideoSink::dropPicture()
{
    m_writing = -1;
    m_front = -1;
    m_image = QImage();
    m_stale = false;
    ++m_generation;
    notify();
}

void VlcVideoSink::setTarget(QObject* target)
{
    QMutexLocker lock(&m_mutex);
    m_target = target;
    m_notifyPending = false;
}

namespace {
std::atomic<void (*)()> formatHook{nullptr};
} // namespace

void VlcVideoSink::setFormatHookForTests(void (*hook)())
{
    formatHook = hook;
}

void VlcVideoSink::setFormatListener(QObject* listener)
{
    QMutexLocker lock(&m_mutex);
    m_formatListener = listener;
}

void VlcVideoSink::setOutputSize(const QSize& size)
{
    {
        QMutexLocker lock(&m_mutex);
        if (size == m_outputSize)
            return;
        m_outputSize = size;
        if (m_front < 0) {
            // No picture of this format yet: get ready for the first one meanwhile.
            if (m_layout && m_shown && !size.isEmpty() && size != m_preparedSize) {
                m_preparedSize = size;
                schedulePrepare();
            }
            return;
        }
        if (!m_shown || (m_image.size() == size && !m_stale))
            return;
    }
    scheduleRescale();
}

void VlcVideoSink::schedulePrepare()
{
    std::shared_ptr<VlcVideoSink> self = shared_from_this();
    LongReads::Pool()->start([self] { self->prepare(); });
}

// Runs on a pool thread while libVLC decodes the first picture of a new format: makes two
// picture buffers (plain playback takes turns between two; the third is made when libVLC needs
// it, while a picture is read off its thread) and writes them once (their pages are made now,
// not under libVLC's first write), then converts one of them at the shown size, which sets up
// the converter's contexts, tables and images. The first picture then only has to be copied
// and converted.
void VlcVideoSink::prepare()
{
    std::shared_ptr<const Layout> layout;
    QSize size;
    quint64 generation = 0;
    {
        QMutexLocker lock(&m_mutex);
        if (!m_layout || m_front >= 0 || m_outputSize.isEmpty())
            return;
        layout = m_layout;
        size = m_outputSize;
        generation = m_generation;
    }
    for (int i = 0; i < 2; ++i) {
        {
            QMutexLocker lock(&m_mutex);
            if (generation != m_generation)
                return;
            if (m_buffers[i])
                continue;
        }
        auto source = std::make_shared<Source>(layout->size);
        if (!source->data)
            return;
        std::memset(source->data, 0, source->size);
        QMutexLocker lock(&m_mutex);
        if (generation != m_generation)
            return;
        if (!m_buffers[i])
            m_buffers[i] = std::move(source);
    }
    std::shared_ptr<Source> source;
    {
        QMutexLocker lock(&m_mutex);
        if (generation != m_generation || m_front >= 0)
            return;
        for (int i = 0; i < 3 && !source; ++i) {
            if (i != m_writing && m_buffers[i] && m_buffers[i]->readers == 0)
                source = m_buffers[i];
        }
        if (!source)
            return;
        ++source->readers; // libVLC writes into another one meanwhile
    }
    m_converter->convert(*layout, *source, size);
    QMutexLocker lock(&m_mutex);
    --source->readers;
}

void VlcVideoSink::setShown(bool shown)
{
    {
        QMutexLocker lock(&m_mutex);
        if (shown == m_shown)
            return;
        m_shown = shown;
        if (!shown || m_front < 0 || (m_image.size() == m_outputSize && !m_stale))
            return;
    }
    scheduleRescale(); // the newest picture, converted now that it is seen again
}

QSize VlcVideoSink::outputSize() const
{
    QMutexLocker lock(&m_mutex);
    return m_outputSize;
}

void VlcVideoSink::scheduleRescale()
{
    if (m_rescalePending.exchange(true))
        return;
    std::shared_ptr<VlcVideoSink> self = shared_from_this();
    LongReads::WaitedPool()->start([self] { self->rescale(); });
}

void VlcVideoSink::rescale()
{
    m_rescalePending = false;
    std::shared_ptr<Source> source;
    std::shared_ptr<const Layout> layout;
    QSize size;
    quint64 generation = 0;
    quint64 frames = 0;
    {
        QMutexLocker lock(&m_mutex);
        if (m_front < 0 || !m_layout || !m_shown || (m_image.size() == m_outputSize && !m_stale))
            return;
        source = m_buffers[m_front];
        ++source->readers;
        layout = m_layout;
        size = m_outputSize;
        generation = m_generation;
        frames = m_frames;
    }
    const QImage image = m_converter->convert(*layout, *source, size);
    QMutexLocker lock(&m_mutex);
    --source->readers;
    // A newer picture, format or feed since: that one is shown (at the new size already).
    if (generation != m_generation || frames != m_frames || image.isNull())
        return;
    m_image = image;
    m_stale = false;
    notify();
}

QImage VlcVideoSink::acquire()
{
    QMutexLocker lock(&m_mutex);
    m_notifyPending = false;
    return m_image;
}

bool VlcVideoSink::withNewest(const std::function<void(const Layout&, const Source&)>& use)
{
    std::shared_ptr<Source> source;
    std::shared_ptr<const Layout> layout;
    {
        QMutexLocker lock(&m_mutex);
        if (m_front < 0 || !m_layout)
            return false;
        source = m_buffers[m_front];
        ++source->readers; // libVLC writes into another one meanwhile
        layout = m_layout;
    }
    use(*layout, *source);
    QMutexLocker lock(&m_mutex);
    --source->readers;
    return true;
}

QImage VlcVideoSink::grab(const QSize& size)
{
    QImage image;
    withNewest([&](const Layout& layout, const Source& source) {
        // a copy of its own: the converter reuses its images once they are let go
        image = m_converter->convert(layout, source, size).copy();
    });
    return image;
}

bool VlcVideoSink::readNewest(const PlaneReader& read)
{
    return withNewest([&read](const Layout& layout, const Source& source) {
        const uint8_t* planes[4] = {nullptr, nullptr, nullptr, nullptr};
        int pitches[4] = {0, 0, 0, 0};
        for (int i = 0; i < layout.planes; ++i) {
            planes[i] = source.data + layout.offset[i];
            pitches[i] = layout.pitch[i];
        }
        read(layout.format, layout.width, layout.height, planes, pitches);
    });
}

QImage VlcVideoSink::convertPicture(int format, bool fullRange, int width, int height, const uint8_t* const planes[4],
                                    const int pitches[4], const QSize& size)
{
    Layout layout;
    // the formats libVLC hands over in (full-range YUV as its J chromas)
    switch (format) {
    case AV_PIX_FMT_YUVJ420P: layout.format = AV_PIX_FMT_YUV420P; fullRange = true; break;
    case AV_PIX_FMT_YUVJ422P: layout.format = AV_PIX_FMT_YUV422P; fullRange = true; break;
    case AV_PIX_FMT_YUVJ444P: layout.format = AV_PIX_FMT_YUV444P; fullRange = true; break;
    case AV_PIX_FMT_YUV420P:
    case AV_PIX_FMT_YUV422P:
    case AV_PIX_FMT_YUV444P:
    case AV_PIX_FMT_NV12: layout.format = AVPixelFormat(format); break;
    default: return QImage();
    }
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
        return QImage();
    layout.fullRange = fullRange;
    layout.width = width;
    layout.height = height;
    FillPlanes(&layout);
    Source source(layout.size);
    if (!source.data)
        return QImage();
    for (int i = 0; i < layout.planes; ++i) {
        if (!planes[i] || std::abs(pitches[i]) < layout.rowBytes[i])
            return QImage();
        for (int row = 0; row < layout.rows[i]; ++row)
            std::memcpy(source.data + layout.offset[i] + size_t(row) * size_t(layout.pitch[i]),
                        planes[i] + qptrdiff(row) * pitches[i], size_t(layout.rowBytes[i]));
    }
    // the converter never writes into an image that is still held
    return m_converter->convert(layout, source, size);
}

QSize VlcVideoSink::frameSize() const
{
    QMutexLocker lock(&m_mutex);
    return m_layout ? QSize(m_layout->width, m_layout->height) : QSize();
}

unsigned VlcVideoSink::formatCallback(void** opaque, char* chroma, unsigned* width, unsigned* height,
                                      unsigned* pitches, unsigned* lines)
{
    auto* feed = static_cast<Feed*>(*opaque);
    VlcVideoSink* self = feed->sink.get();

    auto layout = std::make_shared<Layout>();
    const Chroma* picked = nullptr;
    for (const Chroma& c : kChromas) {
        if (std::memcmp(chroma, c.fourcc, 4) == 0)
            picked = &c;
    }
    // libVLC first offers its hardware decoders' formats, which it gives up again at once
    // (the memory output never gets hardware pictures): nothing is readied for those.
    const bool offeredAsTaken = picked != nullptr;
    if (!picked) {
        picked = &kChromas[0];
        std::memcpy(chroma, picked->fourcc, 4);
    }
    layout->format = picked->format;
    layout->fullRange = picked->fullRange;
    // libVLC offers its own aligned size; asking for the visible size takes the pictures as they
    // are, without libVLC stretching them into the padding.
    const QSize visible = VisibleSize(feed->player);
    if (!visible.isEmpty()) {
        *width = unsigned(visible.width());
        *height = unsigned(visible.height());
    }
    layout->width = int(qMin<unsigned>(*width, kMaxSide));
    layout->height = int(qMin<unsigned>(*height, kMaxSide));
    *width = unsigned(layout->width);
    *height = unsigned(layout->height);

    FillPlanes(layout.get());
    for (int i = 0; i < layout->planes; ++i) {
        pitches[i] = unsigned(layout->pitch[i]);
        lines[i] = unsigned(layout->rows[i]);
    }

    QMutexLocker lock(&self->m_mutex);
    feed->layout = layout;
    feed->writing.reset();
    if (feed != self->m_feed)
        return 1;
    self->m_layout = layout;
    // The buffers are made as libVLC first asks for them: this callback holds up the decoder
    // (libVLC tries its hardware formats first, each with a format of its own), and a picture
    // of the new format is still tens of milliseconds away.
    for (auto& b : self->m_buffers)
        b.reset();
    self->m_front = self->m_writing = -1;
    self->m_image = QImage();
    self->m_stale = false;
    ++self->m_generation;
    self->m_frames = 0;
    self->m_pictures = 0;
    if (self->m_formatListener)
        QMetaObject::invokeMethod(self->m_formatListener.data(), "videoFormatChanged", Qt::QueuedConnection);
    // The surface learns the picture's size now (without painting anything), so that the first
    // picture is converted at the size it is shown at.
    if (self->m_target)
        QMetaObject::invokeMethod(self->m_target.data(), "formatReady", Qt::QueuedConnection);
    // Ready for the first picture at the size shown so far (again if the surface changes it).
    self->m_preparedSize = self->m_shown && offeredAsTaken ? self->m_outputSize : QSize();
    if (!self->m_preparedSize.isEmpty())
        self->schedulePrepare();
    lock.unlock();
    if (void (*hook)() = formatHook.load())
        hook();
    return 1;
}

void VlcVideoSink::cleanupCallback(void* opaque)
{
    // The video output is gone (the media stopped): the surface shows no picture any more.
    auto* feed = static_cast<Feed*>(opaque);
    VlcVideoSink* self = feed->sink.get();
    QMutexLocker lock(&self->m_mutex);
    feed->writing.reset();
    if (feed == self->m_feed)
        self->dropPicture();
}

void VlcVideoSink::setPaused(bool paused)
{
    std::lock_guard<std::mutex> hold(m_holdLock);
    if (paused == m_paused)
        return;
    m_paused = paused;
    ++m_wakes;
    m_wokenAt = std::chrono::steady_clock::now();
    m_holdWake.notify_all();
}

void VlcVideoSink::wake()
{
    std::lock_guard<std::mutex> hold(m_holdLock);
    ++m_wakes;
    m_wokenAt = std::chrono::steady_clock::now();
    m_holdWake.notify_all();
}

void VlcVideoSink::holdWhileIdle(const Feed* feed)
{
    if (m_repeats.load() < 2 || m_tellRepeats)
        return;
    {
        QMutexLocker lock(&m_mutex);
        if (feed != m_feed || m_front < 0)
            return;
    }
    std::unique_lock<std::mutex> hold(m_holdLock);
    if (!m_paused || std::chrono::steady_clock::now() - m_wokenAt < kIdleAfter)
        return;
    const quint64 wakes = m_wakes;
    ++m_idleHolds;
    m_holdWake.wait_for(hold, kIdleHoldMax, [&] { return m_wakes != wakes; });
}

void* VlcVideoSink::lockCallback(void* opaque, void** planes)
{
    auto* feed = static_cast<Feed*>(opaque);
    VlcVideoSink* self = feed->sink.get();
    self->holdWhileIdle(feed);
    QMutexLocker lock(&self->m_mutex);
    const Layout* layout = feed->layout.get();
    const size_t size = layout ? layout->size : kAlign;
    int index = -1;
    if (feed == self->m_feed && self->m_layout.get() == layout) {
        for (int i = 0; i < 3 && index < 0; ++i) {
            if (i != self->m_front && self->m_buffers[i] && self->m_buffers[i]->readers == 0
                && self->m_buffers[i]->size >= size)
                index = i;
        }
        for (int i = 0; i < 3 && index < 0; ++i) {
            if (!self->m_buffers[i]) {
                auto fresh = std::make_shared<Source>(size);
                if (fresh->data) {
                    self->m_buffers[i] = std::move(fresh);
                    index = i;
                }
                break;
            }
        }
    }
    if (index < 0) {
        // A quiet feed (or every buffer busy): a buffer of its own, shown nowhere.
        if (!feed->writing || feed->writing.use_count() > 1 || feed->writing->size < size)
            feed->writing = std::make_shared<Source>(size);
        for (int i = 0; i < 4; ++i)
            planes[i] = feed->writing->data + (layout && i < layout->planes ? layout->offset[i] : 0);
        return reinterpret_cast<void*>(kQuietPicture);
    }
    self->m_writing = index;
    // The feed keeps the buffer alive while libVLC writes, should a newer format replace it.
    feed->writing = self->m_buffers[index];
    feed->writing->begun = ++self->m_begun;
    for (int i = 0; i < 4; ++i)
        planes[i] = feed->writing->data + (i < layout->planes ? layout->offset[i] : 0);
    return reinterpret_cast<void*>(static_cast<quintptr>(index));
}

void VlcVideoSink::unlockCallback(void*, void*, void* const*)
{
}

void VlcVideoSink::displayCallback(void* opaque, void* picture)
{
    auto* feed = static_cast<Feed*>(opaque);
    VlcVideoSink* self = feed->sink.get();
    const auto index = reinterpret_cast<quintptr>(picture);
    std::shared_ptr<Source> source;
    std::shared_ptr<Source> newest; // the newest picture, to compare with
    std::shared_ptr<const Layout> layout;
    QSize size;
    quint64 generation = 0;
    {
        QMutexLocker lock(&self->m_mutex);
        if (index == kQuietPicture || feed != self->m_feed || !feed->writing
            || feed->layout != self->m_layout) {
            if (index != kQuietPicture)
                feed->writing.reset();
            return;
        }
        source = std::move(feed->writing);
        layout = self->m_layout;
        size = self->m_outputSize;
        generation = self->m_generation;
        self->m_writing = -1;
        const QSize wanted = size.isEmpty() ? QSize(layout->width, layout->height) : size;
        const bool converted = !self->m_stale && !self->m_image.isNull() && self->m_image.size() == wanted;
        if (self->m_front >= 0 && (converted || !self->m_shown))
            newest = self->m_buffers[self->m_front];
    }
    // The same picture again (libVLC redraws the shown one while paused): nothing new to
    // convert, tell or paint. The newest picture's buffer is written by no one meanwhile (libVLC
    // writes into another one, on this thread).
    // After a picture found the same, a quarter of the rows in turn (see SamePixels()).
    const unsigned repeats = self->m_repeats.load();
    const int step = repeats > 0 ? kRepeatRowStep : 1;
    if (newest && newest != source && SamePixels(*layout, *newest, *source, step, int(repeats % kRepeatRowStep))) {
        ++self->m_repeats;
        QMutexLocker lock(&self->m_mutex);
        if (generation == self->m_generation && feed == self->m_feed) {
            self->counted();
            if (self->m_tellRepeats)
                self->notify();
        }
        return;
    }
    self->m_repeats = 0;
    {
        // Nobody sees the pictures (the widget is hidden or minimised): keep the newest one as
        // it came; it is converted when the widget shows again.
        QMutexLocker lock(&self->m_mutex);
        if (generation != self->m_generation || feed != self->m_feed)
            return;
        if (!self->m_shown) {
            self->m_front = static_cast<int>(index);
            self->m_stale = true;
            self->m_frameBegun = source->begun;
            ++self->m_frames;
            self->counted();
            return;
        }
    }
    // Converted on libVLC's video thread, outside the lock: the painter never waits for it.
    const QImage image = self->m_converter->convert(*layout, *source, size);
    QMutexLocker lock(&self->m_mutex);
    if (generation != self->m_generation || feed != self->m_feed)
        return;
    self->m_front = static_cast<int>(index);
    if (!image.isNull()) {
        self->m_image = image;
        self->m_stale = false;
    }
    self->m_frameBegun = source->begun;
    ++self->m_frames;
    self->counted();
    self->notify();
}
