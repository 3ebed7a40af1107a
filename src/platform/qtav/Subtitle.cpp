#include "Subtitle.h"

#include "FFmpegHandles.h"
#include "SubtitleLimits.h"

#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QTextCodec>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <queue>
#include <vector>

extern "C" {
#include <ass/ass.h>
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/mem.h>
}

namespace QtAV {

namespace {

const QString kLibAss = QStringLiteral("LibASS");
const QString kFFmpeg = QStringLiteral("FFmpeg");
constexpr qint64 kMaxFileBytes = SubtitleLimits::kMaxTextBytes;
// What one file may put on the screen at once, whoever prepared it: events shown together, and
// lines of plain text; more events than kMaxCues refuse the file.
constexpr int kMaxEventsAtOnce = 32;
constexpr int kMaxTextLines = 16;
constexpr int kMaxTextLineChars = 500;
constexpr int kMaxCues = SubtitleLimits::kMaxCues;
// libass's caches: glyphs, and megabytes of bitmaps.
constexpr int kAssGlyphCache = 2048;
constexpr int kAssBitmapCacheMB = 64;
// libass draws at most this many pixels; a larger picture gets the drawing scaled up.
constexpr qint64 kMaxAssPixels = 1920 * 1080;
// A libass frame that takes longer than this on the window thread hands the file to the plain
// text engine for good.
constexpr qint64 kSlowAssFrameMs = 2000;

struct MemoryReader {
    const QByteArray* data;
    qint64 pos = 0;
};

int ReadPacket(void* opaque, uint8_t* buf, int size)
{
    auto* r = static_cast<MemoryReader*>(opaque);
    const qint64 left = r->data->size() - r->pos;
    if (left <= 0)
        return AVERROR_EOF;
    const int n = int(qMin<qint64>(left, size));
    std::memcpy(buf, r->data->constData() + r->pos, size_t(n));
    r->pos += n;
    return n;
}

int64_t Seek(void* opaque, int64_t offset, int whence)
{
    auto* r = static_cast<MemoryReader*>(opaque);
    const qint64 size = r->data->size();
    switch (whence & ~AVSEEK_FORCE) {
    case AVSEEK_SIZE:
        return size;
    case SEEK_SET:
        r->pos = offset;
        break;
    case SEEK_CUR:
        r->pos += offset;
        break;
    case SEEK_END:
        r->pos = size + offset;
        break;
    default:
        return -1;
    }
    r->pos = qBound<qint64>(0, r->pos, size);
    return r->pos;
}

// The file's text as UTF-8 bytes.
QByteArray ToUtf8(const QByteArray& raw, const QByteArray& codecName)
{
    QByteArray bytes = raw;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return bytes.mid(3);
    QTextCodec* codec = nullptr;
    if (codecName.isEmpty() || codecName.compare("AutoDetect", Qt::CaseInsensitive) == 0) {
        if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
            codec = QTextCodec::codecForUtfText(bytes);
        } else {
            QTextCodec::ConverterState state;
            QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
            if (state.invalidChars == 0)
                return bytes;
            codec = QTextCodec::codecForLocale();
            if (!codec || codec->mibEnum() == 106) // the locale is UTF-8 itself
                codec = QTextCodec::codecForName("Windows-1252");
        }
    } else {
        codec = QTextCodec::codecForName(codecName);
    }
    if (!codec || codec->mibEnum() == 106)
        return bytes;
    return codec->toUnicode(bytes).toUtf8();
}

// Plain text of an ASS event line ("ReadOrder,Layer,Style,Name,MarginL,MarginR,MarginV,Effect,
// Text"): the override blocks removed, line breaks turned into '\n'.
QString PlainText(const QByteArray& event)
{
    int commas = 0;
    int at = 0;
    for (; at < event.size() && commas < 8; ++at) {
        if (event.at(at) == ',')
            ++commas;
    }
    const QString raw = QString::fromUtf8(event.mid(commas == 8 ? at : 0));
    QString out;
    out.reserve(raw.size());
    bool inBlock = false;
    for (int i = 0; i < raw.size(); ++i) {
        const QChar c = raw.at(i);
        if (inBlock) {
            if (c == QLatin1Char('}'))
                inBlock = false;
            continue;
        }
        if (c == QLatin1Char('{')) {
            inBlock = true;
            continue;
        }
        if (c == QLatin1Char('\\') && i + 1 < raw.size()) {
            const QChar n = raw.at(i + 1);
            if (n == QLatin1Char('N') || n == QLatin1Char('n')) {
                out += QLatin1Char('\n');
                ++i;
                continue;
            }
            if (n == QLatin1Char('h')) {
                out += QLatin1Char(' ');
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out.trimmed();
}

// The text-subtitle readers of libavformat.
constexpr const char* kSubtitleDemuxers =
    "ass,srt,webvtt,microdvd,subviewer,subviewer1,sami,jacosub,realtext,vplayer,mpl2,pjs,"
    "stl,aqtitle,mpsub,lrc,scc";

// Reads the events of a text subtitle file.
bool ReadEvents(const QByteArray& utf8, const QString& fileName, QByteArray* header, QList<Subtitle::Cue>* cues)
{
    MemoryReader reader{&utf8};
    const int bufSize = 32768;
    auto* buffer = static_cast<unsigned char*>(av_malloc(bufSize));
    if (!buffer)
        return false;
    IOContextPtr io(avio_alloc_context(buffer, bufSize, 0, &reader, ReadPacket, nullptr, Seek));
    if (!io) {
        av_free(buffer);
        return false;
    }
    FormatContextPtr fmt(avformat_alloc_context()); // closed before io is freed
    bool ok = false;
    CodecContextPtr dec;
    if (fmt) {
        fmt->pb = io.get();
        fmt->flags |= AVFMT_FLAG_CUSTOM_IO;
        // Only text-subtitle readers may take the data, and none of them may open anything
        // else: a file dressed up as a playlist must not make the reader fetch other files or URLs.
        fmt->format_whitelist = av_strdup(kSubtitleDemuxers);
        fmt->protocol_whitelist = av_strdup("none");
        const QByteArray name = QFile::encodeName(QFileInfo(fileName).fileName());
        AVFormatContext* raw = fmt.release();
        if (avformat_open_input(&raw, name.constData(), nullptr, nullptr) >= 0) // frees raw on failure
            fmt.reset(raw);
    }
    int stream = -1;
    if (fmt && avformat_find_stream_info(fmt.get(), nullptr) >= 0) {
        stream = av_find_best_stream(fmt.get(), AVMEDIA_TYPE_SUBTITLE, -1, -1, nullptr, 0);
    }
    if (stream >= 0) {
        const AVCodecDescriptor* desc = avcodec_descriptor_get(fmt->streams[stream]->codecpar->codec_id);
        const AVCodec* codec = avcodec_find_decoder(fmt->streams[stream]->codecpar->codec_id);
        if (codec && desc && (desc->props & AV_CODEC_PROP_TEXT_SUB)) {
            dec.reset(avcodec_alloc_context3(codec));
            if (dec && avcodec_parameters_to_context(dec.get(), fmt->streams[stream]->codecpar) >= 0) {
                dec->pkt_timebase = fmt->streams[stream]->time_base;
                ok = avcodec_open2(dec.get(), codec, nullptr) >= 0;
            }
        }
    }
    if (ok) {
        if (dec->subtitle_header && dec->subtitle_header_size > 0)
            *header = QByteArray(reinterpret_cast<const char*>(dec->subtitle_header), dec->subtitle_header_size);
        const AVRational tb = fmt->streams[stream]->time_base;
        PacketPtr pkt = MakePacket();
        while (pkt && cues->size() <= kMaxCues && av_read_frame(fmt.get(), pkt.get()) >= 0) {
            if (pkt->stream_index == stream) {
                AVSubtitle sub;
                int got = 0;
                if (avcodec_decode_subtitle2(dec.get(), &sub, &got, pkt.get()) >= 0 && got) {
                    const qint64 base = pkt->pts != AV_NOPTS_VALUE ? av_rescale_q(pkt->pts, tb, AVRational{1, 1000}) : 0;
                    qint64 duration = pkt->duration > 0 ? av_rescale_q(pkt->duration, tb, AVRational{1, 1000}) : 0;
                    if (duration <= 0 && sub.end_display_time > sub.start_display_time)
                        duration = sub.end_display_time - sub.start_display_time;
                    if (duration <= 0)
                        duration = 5000;
                    for (unsigned i = 0; i < sub.num_rects; ++i) {
                        const AVSubtitleRect* r = sub.rects[i];
                        if (r->type != SUBTITLE_ASS || !r->ass)
                            continue;
                        Subtitle::Cue cue;
                        cue.startMs = base + sub.start_display_time;
                        cue.endMs = cue.startMs + duration;
                        cue.assEvent = QByteArray(r->ass);
                        cue.text = PlainText(cue.assEvent);
                        cues->append(cue);
                    }
                    avsubtitle_free(&sub);
                }
            }
            av_packet_unref(pkt.get());
        }
        if (cues->size() > kMaxCues)
            return false; // not a subtitle file anyone can read
        std::stable_sort(cues->begin(), cues->end(),
                         [](const Subtitle::Cue& a, const Subtitle::Cue& b) { return a.startMs < b.startMs; });
        // Events beyond the number shown at once are left out.
        std::priority_queue<qint64, std::vector<qint64>, std::greater<qint64>> showing;
        QList<Subtitle::Cue> kept;
        for (const Subtitle::Cue& c : qAsConst(*cues)) {
            while (!showing.empty() && showing.top() <= c.startMs)
                showing.pop();
            if (int(showing.size()) >= kMaxEventsAtOnce)
                continue;
            showing.push(c.endMs);
            kept.append(c);
        }
        cues->swap(kept);
    }
    return ok && !cues->isEmpty();
}

// Blends libass's alpha bitmaps onto a premultiplied ARGB image.
void Blend(QImage& image, const ASS_Image* img)
{
    for (; img; img = img->next) {
        if (img->w <= 0 || img->h <= 0)
            continue;
        const quint32 c = img->color;
        const int r = int((c >> 24) & 0xff);
        const int g = int((c >> 16) & 0xff);
        const int b = int((c >> 8) & 0xff);
        const int opacity = 255 - int(c & 0xff);
        for (int y = 0; y < img->h; ++y) {
            const int dy = img->dst_y + y;
            if (dy < 0 || dy >= image.height())
                continue;
            QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(dy));
            const unsigned char* src = img->bitmap + y * img->stride;
            for (int x = 0; x < img->w; ++x) {
                const int dx = img->dst_x + x;
                if (dx < 0 || dx >= image.width())
                    continue;
                const int a = src[x] * opacity / 255;
                if (a == 0)
                    continue;
                const QRgb d = line[dx];
                const int ia = 255 - a;
                line[dx] = qRgba((r * a + qRed(d) * ia) / 255, (g * a + qGreen(d) * ia) / 255,
                                 (b * a + qBlue(d) * ia) / 255, a + qAlpha(d) * ia / 255);
            }
        }
    }
}

} // namespace

Subtitle::Subtitle(QObject* parent)
    : QObject(parent)
    , m_engines({kLibAss, kFFmpeg})
{
}

Subtitle::~Subtitle()
{
    releaseAss();
}

QStringList Subtitle::supportedEngines()
{
    return {kLibAss, kFFmpeg};
}

QStringList Subtitle::supportedSuffixes()
{
    return {QStringLiteral("ass"), QStringLiteral("ssa"), QStringLiteral("srt"), QStringLiteral("vtt"),
            QStringLiteral("sub"), QStringLiteral("smi"), QStringLiteral("jss"), QStringLiteral("rt")};
}

void Subtitle::setEngines(const QStringList& engines)
{
    QString path;
    bool given = false;
    QByteArray text;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        QStringList accepted;
        for (const QString& e : engines) {
            for (const QString& known : supportedEngines()) {
                if (e.compare(known, Qt::CaseInsensitive) == 0 && !accepted.contains(known))
                    accepted << known;
            }
        }
        if (accepted == m_engines)
            return;
        m_engines = accepted;
        m_engine.clear();
        releaseAss();
        path = m_file;
        given = m_textGiven;
        text = m_givenText;
    }
    if (!path.isEmpty())
        setFileWith(path, given ? &text : nullptr);
}

QStringList Subtitle::engines() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_engines;
}

QString Subtitle::engine() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_engine;
}

void Subtitle::setCodec(const QByteArray& codec)
{
    QString path;
    bool given = false;
    QByteArray text;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (codec == m_codec)
            return;
        m_codec = codec;
        path = m_file;
        given = m_textGiven;
        text = m_givenText;
    }
    if (!path.isEmpty())
        setFileWith(path, given ? &text : nullptr);
}

QByteArray Subtitle::codec() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_codec;
}

void Subtitle::setColor(const QColor& color)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_color = color;
    m_lastMs = -1;
    m_lastText.clear();
}

QColor Subtitle::color() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_color;
}

void Subtitle::setDelay(qreal seconds)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_delay = seconds;
}

qreal Subtitle::delay() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_delay;
}

QString Subtitle::file() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_file;
}

bool Subtitle::isLoaded() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_loaded;
}

QList<Subtitle::Cue> Subtitle::cues() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_cues;
}

bool Subtitle::setFile(const QString& path)
{
    return setFileWith(path, nullptr);
}

bool Subtitle::setFile(const QString& path, const QByteArray& utf8Text)
{
    return setFileWith(path, &utf8Text);
}

bool Subtitle::setFileWith(const QString& path, const QByteArray* utf8Text)
{
    bool ok = false;
    bool wasLoaded = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        wasLoaded = m_loaded;
        m_file = path;
        m_textGiven = utf8Text && !path.isEmpty();
        m_givenText = m_textGiven ? *utf8Text : QByteArray();
        ok = loadLocked(path);
    }
    if (ok)
        emit loaded(path);
    else if (wasLoaded)
        emit unloaded();
    return ok;
}

void Subtitle::releaseAss()
{
    if (m_assTrack)
        ass_free_track(m_assTrack);
    if (m_assRenderer)
        ass_renderer_done(m_assRenderer);
    if (m_assLibrary)
        ass_library_done(m_assLibrary);
    m_assTrack = nullptr;
    m_assRenderer = nullptr;
    m_assLibrary = nullptr;
    m_lastImage = QImage();
    m_lastMs = -1;
}

bool Subtitle::setupAssLocked()
{
    if (!m_assLibrary) {
        m_assLibrary = ass_library_init();
        if (!m_assLibrary)
            return false;
        ass_set_message_cb(m_assLibrary, [](int, const char*, va_list, void*) {}, nullptr);
        ass_set_extract_fonts(m_assLibrary, 1);
    }
    if (!m_assRenderer) {
        m_assRenderer = ass_renderer_init(m_assLibrary);
        if (!m_assRenderer)
            return false;
        ass_set_fonts(m_assRenderer, nullptr, "sans-serif", ASS_FONTPROVIDER_AUTODETECT, nullptr, 1);
        ass_set_cache_limits(m_assRenderer, kAssGlyphCache, kAssBitmapCacheMB);
    }
    if (m_assTrack)
        ass_free_track(m_assTrack);
    m_assTrack = ass_new_track(m_assLibrary);
    if (!m_assTrack)
        return false;
    if (!m_header.isEmpty())
        ass_process_codec_private(m_assTrack, m_header.data(), int(m_header.size()));
    for (Cue& c : m_cues)
        ass_process_chunk(m_assTrack, c.assEvent.data(), int(c.assEvent.size()), c.startMs, c.endMs - c.startMs);
    return true;
}

bool Subtitle::loadLocked(const QString& path)
{
    m_loaded = false;
    m_cues.clear();
    m_header.clear();
    m_engine.clear();
    m_lastImage = QImage();
    m_lastMs = -1;
    m_lastText.clear();
    if (m_assTrack) {
        ass_free_track(m_assTrack);
        m_assTrack = nullptr;
    }
    if (path.isEmpty())
        return false;
    QString local = path;
    if (path.startsWith(QLatin1String("file:")))
        local = QUrl(path).toLocalFile();
    QByteArray utf8;
    if (m_textGiven) {
        utf8 = m_givenText;
    } else {
        QFile f(local);
        if (f.size() > kMaxFileBytes || !f.open(QIODevice::ReadOnly))
            return false;
        utf8 = ToUtf8(f.readAll(), m_codec);
    }
    if (!ReadEvents(utf8, local, &m_header, &m_cues)) {
        m_cues.clear();
        m_header.clear();
        return false;
    }
    for (const QString& e : m_engines) {
        if (e == kLibAss && setupAssLocked()) {
            m_engine = e;
            break;
        }
        if (e == kFFmpeg) {
            m_engine = e;
            break;
        }
    }
    m_loaded = !m_engine.isEmpty();
    return m_loaded;
}

qint64 Subtitle::mediaMsLocked(double seconds) const
{
    return qint64(std::floor((seconds - m_delay) * 1000.0 + 0.5));
}

QString Subtitle::textAt(double seconds) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_loaded)
        return QString();
    const qint64 ms = mediaMsLocked(seconds);
    QStringList lines;
    for (const Cue& c : m_cues) {
        if (c.startMs > ms)
            break;
        if (ms < c.endMs && !c.text.isEmpty())
            lines << c.text;
    }
    return lines.join(QLatin1Char('\n'));
}

QImage Subtitle::renderAssLocked(const QSize& size, qint64 ms)
{
    if (!m_assRenderer || !m_assTrack)
        return QImage();
    QSize drawn = size;
    const qint64 pixels = qint64(size.width()) * size.height();
    if (pixels > kMaxAssPixels) {
        const double f = std::sqrt(double(kMaxAssPixels) / double(pixels));
        drawn = QSize(qMax(1, int(size.width() * f)), qMax(1, int(size.height() * f)));
    }
    ass_set_frame_size(m_assRenderer, drawn.width(), drawn.height());
    ass_set_storage_size(m_assRenderer, drawn.width(), drawn.height());
    int change = 0;
    QElapsedTimer took;
    took.start();
    ASS_Image* img = ass_render_frame(m_assRenderer, m_assTrack, ms, &change);
    if (took.elapsed() > kSlowAssFrameMs) {
        // Too heavy for the window thread: the plain text of the events is drawn from now on.
        m_engine = kFFmpeg;
        return renderTextLocked(size, ms);
    }
    if (!img)
        return QImage();
    if (change == 0 && size == m_lastSize && m_lastMs >= 0 && !m_lastImage.isNull())
        return m_lastImage;
    QImage image(drawn, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    Blend(image, img);
    if (drawn != size)
        return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

QImage Subtitle::renderTextLocked(const QSize& size, qint64 ms)
{
    QStringList lines;
    for (const Cue& c : m_cues) {
        if (c.startMs > ms || lines.size() >= kMaxTextLines)
            break;
        if (ms < c.endMs && !c.text.isEmpty()) {
            for (const QString& line : c.text.split(QLatin1Char('\n'))) {
                if (lines.size() < kMaxTextLines)
                    lines << line.left(kMaxTextLineChars);
            }
        }
    }
    if (lines.isEmpty())
        return QImage();
    const QString text = lines.join(QLatin1Char('\n'));
    if (text == m_lastText && size == m_lastSize && !m_lastImage.isNull() && m_lastMs >= 0)
        return m_lastImage; // the same text as drawn last
    m_lastText = text;
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("sans-serif"));
    font.setPixelSize(qMax(10, size.height() / 16));
    font.setBold(true);
    const QFontMetrics fm(font);
    const QStringList parts = text.split(QLatin1Char('\n'));
    const int lineHeight = fm.height();
    const int margin = qMax(4, size.height() / 20);
    int y = size.height() - margin - lineHeight * parts.size() + fm.ascent();
    QPainterPath path;
    for (const QString& line : parts) {
        const int w = fm.horizontalAdvance(line);
        path.addText(QPointF((size.width() - w) / 2.0, y), font, line);
        y += lineHeight;
    }
    p.setPen(QPen(QColor(0, 0, 0, 200), qMax(2.0, font.pixelSize() / 10.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(m_color);
    p.drawPath(path);
    return image;
}

QImage Subtitle::image(const QSize& size, double seconds)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_loaded || size.isEmpty())
        return QImage();
    const qint64 ms = mediaMsLocked(seconds);
    QImage out = m_engine == kLibAss ? renderAssLocked(size, ms) : renderTextLocked(size, ms);
    m_lastImage = out;
    m_lastSize = size;
    m_lastMs = ms;
    return out;
}

void Subtitle::paint(QPainter& painter, const QRect& rect, double seconds)
{
    const QImage img = image(rect.size(), seconds);
    if (!img.isNull())
        painter.drawImage(rect.topLeft(), img);
}

} // namespace QtAV
