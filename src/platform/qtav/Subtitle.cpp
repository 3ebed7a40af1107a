#include "Subtitle.h"

#include "DrawingThread.h"
#include "FFmpegHandles.h"
#include "SubtitleLimits.h"

#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QPaintDevice>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QTextCodec>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <queue>
#include <thread>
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
using namespace SubtitleLimits;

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

// The text of a file read here as UTF-8 bytes: UTF-8 (invalid bytes replaced) or UTF-16 by its
// byte-order mark, or the encoding the codec names. Choosing an encoding is the caller's.
QByteArray ToUtf8(const QByteArray& raw, const QByteArray& codecName)
{
    if (raw.startsWith("\xEF\xBB\xBF"))
        return raw.mid(3);
    QTextCodec* codec = nullptr;
    if (raw.startsWith("\xFF\xFE") || raw.startsWith("\xFE\xFF"))
        codec = QTextCodec::codecForUtfText(raw);
    else if (!codecName.isEmpty() && codecName.compare("AutoDetect", Qt::CaseInsensitive) != 0)
        codec = QTextCodec::codecForName(codecName);
    if (!codec)
        codec = QTextCodec::codecForMib(106); // UTF-8
    return codec->toUnicode(raw).toUtf8();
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
        // Events beyond the number drawn at once are left out.
        std::priority_queue<qint64, std::vector<qint64>, std::greater<qint64>> showing;
        QList<Subtitle::Cue> kept;
        for (const Subtitle::Cue& c : qAsConst(*cues)) {
            while (!showing.empty() && showing.top() <= c.startMs)
                showing.pop();
            if (int(showing.size()) >= kMaxEventsDrawnAtOnce)
                continue;
            showing.push(c.endMs);
            kept.append(c);
        }
        cues->swap(kept);
    }
    return ok && !cues->isEmpty();
}

// The frame's area libass's bitmaps cover.
QRect InkRect(const ASS_Image* img, const QSize& frame)
{
    QRect ink;
    for (; img; img = img->next) {
        if (img->w > 0 && img->h > 0)
            ink |= QRect(img->dst_x, img->dst_y, img->w, img->h);
    }
    return ink & QRect(QPoint(0, 0), frame);
}

// Blends libass's alpha bitmaps onto a premultiplied ARGB image whose top left corner is at
// origin in the frame.
void Blend(QImage& image, const QPoint& origin, const ASS_Image* img)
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
            const int dy = img->dst_y - origin.y() + y;
            if (dy < 0 || dy >= image.height())
                continue;
            QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(dy));
            const unsigned char* src = img->bitmap + y * img->stride;
            for (int x = 0; x < img->w; ++x) {
                const int dx = img->dst_x - origin.x() + x;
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

// Whether libass places an event at the top of the picture by its vertical margin: aligned to
// the top by its style or by its first alignment override (\an7-9, or \a5-7 in the old
// numbering), and not placed at a point (\pos, \move) or scrolled by its effect. libass keeps
// styles' alignments in the old numbering (VALIGN_* | HALIGN_*).
bool TopLine(const ASS_Event& event, const ASS_Style* style)
{
    if (event.Effect && qstrnicmp(event.Effect, "Scroll", 6) == 0)
        return false;
    int valign = style ? (style->Alignment & 12) : VALIGN_SUB;
    bool aligned = false;
    const char* p = event.Text;
    bool inBlock = false;
    for (; p && *p; ++p) {
        if (*p == '{') {
            inBlock = true;
            continue;
        }
        if (*p == '}') {
            inBlock = false;
            continue;
        }
        if (!inBlock || *p != '\\')
            continue;
        const char* name = p + 1;
        while (*name == ' ')
            ++name;
        int length = 0;
        while (name[length] >= 'a' && name[length] <= 'z')
            ++length;
        const QByteArray tag(name, length);
        if (tag == "pos" || tag == "move")
            return false;
        if (aligned || (tag != "an" && tag != "a"))
            continue;
        const char* arg = name + length;
        while (*arg == ' ')
            ++arg;
        const int value = std::atoi(arg);
        aligned = true;
        if (tag == "an" && value >= 1 && value <= 9)
            valign = value >= 7 ? VALIGN_TOP : (value >= 4 ? VALIGN_CENTER : VALIGN_SUB);
        else if (tag == "a" && value >= 1 && value <= 11 && (value & 3) != 0)
            valign = value & 12;
        // another value falls back to the style's alignment
        else
            valign = style ? (style->Alignment & 12) : VALIGN_SUB;
    }
    return valign == VALIGN_TOP;
}

// Events of the file that the plain text engine draws at a time: lines, each shortened.
QStringList TextLines(const SubtitleContent& content, const std::vector<int>& active);

} // namespace

// The events of a loaded file as they are drawn; never changed once made, so that the drawing
// thread reads them without a lock.
struct SubtitleContent {
    quint64 generation = 0;
    QString engine;
    QByteArray header; // ASS script header (styles)
    QList<Subtitle::Cue> cues; // by start time
    std::vector<qint64> latestEnd; // the latest end among cues[0..i]

    // Indices of the events shown at the media time, in start order.
    std::vector<int> activeAt(qint64 ms) const
    {
        std::vector<int> out;
        const auto first = std::upper_bound(cues.cbegin(), cues.cend(), ms,
                                            [](qint64 t, const Subtitle::Cue& c) { return t < c.startMs; });
        for (int i = int(first - cues.cbegin()) - 1; i >= 0 && latestEnd[size_t(i)] > ms; --i) {
            if (cues.at(i).endMs > ms)
                out.push_back(i);
        }
        std::reverse(out.begin(), out.end());
        return out;
    }
};

namespace {

QStringList TextLines(const SubtitleContent& content, const std::vector<int>& active)
{
    QStringList lines;
    for (int i : active) {
        const QString& text = content.cues.at(i).text;
        if (text.isEmpty())
            continue;
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            if (lines.size() >= kMaxTextLinesDrawn)
                return lines;
            lines << line.left(kMaxTextLineCharsDrawn);
        }
    }
    return lines;
}

struct DrawRequest {
    quint64 id = 0;
    std::shared_ptr<const SubtitleContent> content;
    QSize size;
    qint64 ms = -1;
    QColor color;
    int lift = 0; // pixels (of size) the bottom lines are raised by
    int drop = 0; // pixels (of size) the top lines are lowered by
    std::vector<int> active; // the events shown at ms
    std::shared_ptr<const QList<AttachedFont>> fonts; // the media's fonts; null when none
};

// A drawing: the image of the part of the picture the subtitle covers, and where that part lies
// in the picture.
struct Drawn {
    QImage image;
    QPoint at;
};

// Whether a drawing made for one request serves another at the same time.
bool SameDrawing(const DrawRequest& a, const DrawRequest& b)
{
    return a.content == b.content && a.size == b.size && a.color == b.color && a.lift == b.lift
           && a.drop == b.drop && a.fonts == b.fonts;
}

} // namespace

// The drawing thread of a subtitle and what it shares with the window thread: the one request
// waiting to be drawn, the drawing in progress and the last one done. libass's objects are the
// thread's alone. It is shared with the thread, so that a Subtitle going away never waits for a
// slow drawing to end.
class SubtitleDrawing : public DrawingThread<SubtitleDrawing, DrawRequest>
{
public:
    // A drawing of the request: the one already done when it serves, else the request is
    // queued (replacing any request still waiting) and its drawing waited for up to waitMs (-1:
    // until done). When it is not done by then, the last drawing is given while it shows the same
    // events, else a null image.
    Drawn take(DrawRequest request, int waitMs);
    // The generation of the file drawn as plain text (libass too slow or not working); 0: none.
    quint64 textOnly() const { return m_textOnly; }

private:
    friend class DrawingThread<SubtitleDrawing, DrawRequest>;
    Drawn draw(const DrawRequest& request);
    void keep(DrawRequest&& request, Drawn&& drawn)
    {
        m_done = std::move(request);
        m_doneDrawn = std::move(drawn);
    }
    quint64 doneId() const { return m_done.id; }
    void endOnThread() { releaseAss(); }
    Drawn drawAss(const DrawRequest& request, bool* slow);
    static Drawn drawText(const DrawRequest& request);
    bool setTrack(const SubtitleContent& content, const std::shared_ptr<const QList<AttachedFont>>& fonts);
    // Lowers the track's top lines by drop pixels of a picture height pixels high.
    void dropTopLines(int drop, int height);
    void releaseAss();

    DrawRequest m_done; // the last drawn, and its image
    Drawn m_doneDrawn;
    std::atomic<quint64> m_textOnly{0};

    // The drawing thread's own.
    ASS_Library* m_assLibrary = nullptr;
    ASS_Renderer* m_assRenderer = nullptr;
    ASS_Track* m_assTrack = nullptr;
    std::shared_ptr<const QList<AttachedFont>> m_assFonts; // the fonts the library was given
    quint64 m_trackGeneration = 0;
    Drawn m_lastAss; // libass's last drawing, kept while it reports no change
    QSize m_lastAssSize;
    // The track's events that a top margin lowers (see TopLine), with their own vertical
    // margins, and the script rows they are lowered by now.
    struct TopEvent {
        int index;
        int marginV;   // the event's field as read
        int effective; // the margin libass places it with (the style's when the field is 0)
    };
    std::vector<TopEvent> m_topEvents;
    int m_droppedRows = 0;
};

Drawn SubtitleDrawing::take(DrawRequest request, int waitMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_stop)
        return Drawn();
    if (m_done.id && SameDrawing(request, m_done) && m_done.ms == request.ms)
        return m_doneDrawn;
    const quint64 id = queue(lock, request, waitMs, [&](const DrawRequest& current) {
        return SameDrawing(request, current) && current.ms == request.ms;
    });
    if (m_done.id == id)
        return m_doneDrawn;
    if (m_done.id && SameDrawing(request, m_done) && m_done.active == request.active)
        return m_doneDrawn; // the same events as drawn last: shown as they were
    return Drawn();
}

Drawn SubtitleDrawing::draw(const DrawRequest& request)
{
    const SubtitleContent& content = *request.content;
    if (content.engine == kLibAss && m_textOnly != content.generation) {
        bool slow = false;
        Drawn drawn = drawAss(request, &slow);
        if (!slow)
            return drawn;
        m_textOnly = content.generation; // too heavy to draw in time: its plain text from now on
    }
    return drawText(request);
}

void SubtitleDrawing::releaseAss()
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
    m_assFonts.reset();
    m_trackGeneration = 0;
    m_lastAss = Drawn();
    m_lastAssSize = QSize();
    m_topEvents.clear();
    m_droppedRows = 0;
}

bool SubtitleDrawing::setTrack(const SubtitleContent& content,
                               const std::shared_ptr<const QList<AttachedFont>>& fonts)
{
    // libass keeps the fonts it is given for as long as its library lives: another media's
    // fonts get a library of their own, so that none of the media before is found
    if (m_assLibrary && fonts != m_assFonts)
        releaseAss();
    if (m_assTrack && m_trackGeneration == content.generation)
        return true;
    if (!m_assLibrary) {
        m_assLibrary = ass_library_init();
        if (!m_assLibrary)
            return false;
        ass_set_message_cb(m_assLibrary, [](int, const char*, va_list, void*) {}, nullptr);
        ass_set_extract_fonts(m_assLibrary, 1);
        // before the renderer's font selection is made (ass_set_fonts), which lists them
        if (fonts) {
            int n = 0;
            for (const AttachedFont& font : *fonts) {
                const QByteArray name =
                    font.name.isEmpty() ? QByteArray("font") + QByteArray::number(n) : font.name.toUtf8();
                ass_add_font(m_assLibrary, name.constData(), font.data.constData(), int(font.data.size()));
                ++n;
            }
        }
        m_assFonts = fonts;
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
    m_lastAss = Drawn();
    m_lastAssSize = QSize();
    m_trackGeneration = 0;
    m_topEvents.clear();
    m_droppedRows = 0;
    m_assTrack = ass_new_track(m_assLibrary);
    if (!m_assTrack)
        return false;
    QByteArray header = content.header;
    if (!header.isEmpty())
        ass_process_codec_private(m_assTrack, header.data(), int(header.size()));
    for (const Subtitle::Cue& c : content.cues) {
        QByteArray event = c.assEvent;
        ass_process_chunk(m_assTrack, event.data(), int(event.size()), c.startMs, c.endMs - c.startMs);
    }
    for (int i = 0; i < m_assTrack->n_events; ++i) {
        const ASS_Event& e = m_assTrack->events[i];
        const ASS_Style* style =
            e.Style >= 0 && e.Style < m_assTrack->n_styles ? &m_assTrack->styles[e.Style] : nullptr;
        if (TopLine(e, style))
            m_topEvents.push_back({i, e.MarginV, e.MarginV ? e.MarginV : (style ? style->MarginV : 0)});
    }
    m_trackGeneration = content.generation;
    return true;
}

void SubtitleDrawing::dropTopLines(int drop, int height)
{
    // in the script's rows, which libass scales to the picture's height
    const int playResY = m_assTrack->PlayResY > 0 ? m_assTrack->PlayResY : 288;
    const int rows = drop > 0 && height > 0 ? int(std::ceil(double(drop) * playResY / height)) : 0;
    if (rows == m_droppedRows)
        return;
    m_droppedRows = rows;
    for (const TopEvent& t : m_topEvents)
        m_assTrack->events[t.index].MarginV = rows > 0 ? t.effective + rows : t.marginV;
    // libass keeps a line that is already shown where it first placed it, until a setting of
    // the renderer changes: a passing change of the storage size lets it place lines anew (the
    // caller sets the real size right after).
    ass_set_storage_size(m_assRenderer, 0, 0);
}

Drawn SubtitleDrawing::drawAss(const DrawRequest& request, bool* slow)
{
    if (!setTrack(*request.content, request.fonts)) {
        *slow = true; // libass does not work here: the text is drawn instead
        return Drawn();
    }
    QSize frame = request.size;
    const qint64 pixels = qint64(frame.width()) * frame.height();
    if (pixels > kMaxDrawnPixels) {
        const double f = std::sqrt(double(kMaxDrawnPixels) / double(pixels));
        frame = QSize(qMax(1, int(frame.width() * f)), qMax(1, int(frame.height() * f)));
    }
    dropTopLines(request.drop, request.size.height());
    ass_set_frame_size(m_assRenderer, frame.width(), frame.height());
    ass_set_storage_size(m_assRenderer, frame.width(), frame.height());
    ass_set_line_position(m_assRenderer, qBound(0.0, 100.0 * request.lift / request.size.height(), 100.0));
    int change = 0;
    QElapsedTimer took;
    took.start();
    ASS_Image* img = ass_render_frame(m_assRenderer, m_assTrack, request.ms, &change);
    if (took.elapsed() > kSlowAssFrameMs)
        *slow = true;
    if (*slow || !img) {
        m_lastAss = Drawn();
        m_lastAssSize = QSize();
        return Drawn();
    }
    if (change == 0 && m_lastAssSize == request.size)
        return m_lastAss;
    Drawn drawn;
    const QRect ink = InkRect(img, frame);
    if (!ink.isEmpty()) {
        drawn.image = QImage(ink.size(), QImage::Format_ARGB32_Premultiplied);
        drawn.image.fill(Qt::transparent);
        Blend(drawn.image, ink.topLeft(), img);
        drawn.at = ink.topLeft();
        if (frame != request.size) {
            // Drawn smaller than the picture: scaled here, so that painting only copies it.
            const double fx = double(request.size.width()) / frame.width();
            const double fy = double(request.size.height()) / frame.height();
            const QRect scaled(QPoint(int(std::floor(ink.x() * fx)), int(std::floor(ink.y() * fy))),
                               QPoint(int(std::ceil((ink.x() + ink.width()) * fx)) - 1,
                                      int(std::ceil((ink.y() + ink.height()) * fy)) - 1));
            drawn.image = drawn.image.scaled(scaled.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            drawn.at = scaled.topLeft();
        }
    }
    m_lastAss = drawn;
    m_lastAssSize = request.size;
    return drawn;
}

Drawn SubtitleDrawing::drawText(const DrawRequest& request)
{
    const QStringList lines = TextLines(*request.content, request.active);
    if (lines.isEmpty())
        return Drawn();
    const QSize size = request.size;
    QFont font(QStringLiteral("sans-serif"));
    font.setPixelSize(qMax(10, size.height() / 16));
    font.setBold(true);
    const QFontMetrics fm(font);
    const int lineHeight = fm.height();
    const int margin = qMax(4, size.height() / 20) + request.lift;
    int y = size.height() - margin - lineHeight * lines.size() + fm.ascent();
    QPainterPath path;
    for (const QString& line : lines) {
        const int w = fm.horizontalAdvance(line);
        path.addText(QPointF((size.width() - w) / 2.0, y), font, line);
        y += lineHeight;
    }
    const qreal outline = qMax(2.0, font.pixelSize() / 10.0);
    const QRect ink = path.boundingRect().adjusted(-outline, -outline, outline, outline).toAlignedRect()
                      & QRect(QPoint(0, 0), size);
    if (ink.isEmpty())
        return Drawn();
    Drawn drawn;
    drawn.at = ink.topLeft();
    drawn.image = QImage(ink.size(), QImage::Format_ARGB32_Premultiplied);
    drawn.image.fill(Qt::transparent);
    QPainter p(&drawn.image);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(-ink.topLeft());
    p.setPen(QPen(QColor(0, 0, 0, 200), outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(request.color);
    p.drawPath(path);
    return drawn;
}

Subtitle::Subtitle(QObject* parent)
    : QObject(parent)
    , m_engines({kLibAss, kFFmpeg})
    , m_drawing(std::make_shared<SubtitleDrawing>())
{
    m_drawing->notify = this;
}

Subtitle::~Subtitle()
{
    m_drawing->finish();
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

QString Subtitle::engineLocked() const
{
    if (m_engine == kLibAss && m_content && m_drawing->textOnly() == m_content->generation)
        return kFFmpeg;
    return m_engine;
}

QString Subtitle::engine() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return engineLocked();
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

void Subtitle::setBottomMargin(int px)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bottomMargin = qMax(0, px);
}

int Subtitle::bottomMargin() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bottomMargin;
}

void Subtitle::setTopMargin(int px)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_topMargin = qMax(0, px);
}

int Subtitle::topMargin() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_topMargin;
}

void Subtitle::setFonts(const QList<AttachedFont>& fonts)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (fonts.isEmpty())
        m_fonts.reset();
    else
        m_fonts = std::make_shared<const QList<AttachedFont>>(fonts);
}

QList<AttachedFont> Subtitle::fonts() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_fonts ? *m_fonts : QList<AttachedFont>();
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
    return m_content ? m_content->cues : QList<Cue>();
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

bool Subtitle::loadLocked(const QString& path)
{
    m_loaded = false;
    m_content.reset();
    m_engine.clear();
    if (path.isEmpty())
        return false;
    QString local = path;
    if (path.startsWith(QLatin1String("file:")))
        local = QUrl(path).toLocalFile();
    QByteArray utf8;
    if (m_textGiven) {
        if (m_givenText.size() > kMaxTextBytes)
            return false;
        utf8 = m_givenText;
    } else {
        QFile f(local);
        if (f.size() > kMaxFileBytes || !f.open(QIODevice::ReadOnly))
            return false;
        utf8 = ToUtf8(f.read(kMaxFileBytes + 1), m_codec);
        if (utf8.size() > kMaxTextBytes)
            return false;
    }
    auto content = std::make_shared<SubtitleContent>();
    if (!ReadEvents(utf8, local, &content->header, &content->cues))
        return false;
    utf8.clear();
    content->latestEnd.reserve(size_t(content->cues.size()));
    qint64 latest = std::numeric_limits<qint64>::min();
    for (const Cue& c : qAsConst(content->cues)) {
        latest = std::max(latest, c.endMs);
        content->latestEnd.push_back(latest);
    }
    for (const QString& e : qAsConst(m_engines)) {
        if (e == kLibAss || e == kFFmpeg) {
            m_engine = e;
            break;
        }
    }
    if (m_engine.isEmpty())
        return false;
    content->engine = m_engine;
    content->generation = ++m_generation;
    m_content = std::move(content);
    m_loaded = true;
    return true;
}

qint64 Subtitle::mediaMsLocked(double seconds) const
{
    return qint64(std::floor((seconds - m_delay) * 1000.0 + 0.5));
}

QString Subtitle::textAt(double seconds) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_loaded || !m_content)
        return QString();
    QStringList lines;
    for (int i : m_content->activeAt(mediaMsLocked(seconds))) {
        const QString& text = m_content->cues.at(i).text;
        if (!text.isEmpty())
            lines << text;
    }
    return lines.join(QLatin1Char('\n'));
}

QImage Subtitle::image(const QSize& size, double seconds)
{
    DrawRequest request;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_loaded || !m_content || size.isEmpty())
            return QImage();
        request.content = m_content;
        request.ms = mediaMsLocked(seconds);
        request.color = m_color;
        request.lift = qMin(m_bottomMargin, size.height());
        request.drop = qMin(m_topMargin, size.height());
        request.fonts = m_fonts;
    }
    request.size = size;
    request.active = request.content->activeAt(request.ms);
    if (request.active.empty())
        return QImage();
    const Drawn drawn = m_drawing->take(std::move(request), -1);
    if (drawn.image.isNull())
        return QImage();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.drawImage(drawn.at, drawn.image);
    return image;
}

void Subtitle::paint(QPainter& painter, const QRect& rect, double seconds)
{
    if (rect.isEmpty())
        return;
    DrawRequest request;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_loaded || !m_content)
            return;
        request.content = m_content;
        request.ms = mediaMsLocked(seconds);
        request.color = m_color;
        // The room below the picture counts towards the margin.
        const int below = painter.device() ? painter.device()->height() - (rect.y() + rect.height()) : 0;
        request.lift = qBound(0, m_bottomMargin - qMax(0, below), rect.height());
        // and the room above it towards the top margin
        request.drop = qBound(0, m_topMargin - qMax(0, rect.y()), rect.height());
        request.fonts = m_fonts;
    }
    request.size = rect.size();
    request.active = request.content->activeAt(request.ms);
    if (request.active.empty())
        return;
    const Drawn drawn = m_drawing->take(std::move(request), kDrawingWaitMs);
    if (!drawn.image.isNull())
        painter.drawImage(rect.topLeft() + drawn.at, drawn.image); // made to size: only copied
}

} // namespace QtAV
