// Subtitle: reading a file into its events, and the events shown at a media time.

#include "Subtitle.h"

#include "FFmpegHandles.h"
#include "SubtitleLimits.h"
#include "SubtitlePrivate.h"

#include <QFile>
#include <QFileInfo>
#include <QTextCodec>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <queue>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/mem.h>
}

namespace QtAV {

namespace {

using namespace SubtitleLimits;

// The cursor over the text in memory that libavformat reads through ReadPacket and Seek. It only
// points to the bytes, so they must outlive the I/O context.
struct MemoryReader {
    const QByteArray* data;
    qint64 pos = 0;
};

// Hands out the next piece, shorter at the end: 40000 bytes asked for in pieces of 32768 give
// 32768, then 7232, then AVERROR_EOF. The end is reported by that code, as libavformat does not
// take 0 for it.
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
    // AVSEEK_FORCE is a flag that may be added to whence, so it is masked off before comparing.
    // AVSEEK_SIZE asks for the length and must leave the position alone.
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
    // Keeps pos within 0 to size whatever offset was asked for, so ReadPacket never copies from
    // before the data; a seek past the end simply reads as the end of the file.
    r->pos = qBound<qint64>(0, r->pos, size);
    return r->pos;
}

// The text of a file read here as UTF-8 bytes: UTF-8 (invalid bytes replaced) or UTF-16 by its
// byte-order mark, or the encoding the codec names. Choosing an encoding is the caller's.
QByteArray ToUtf8(const QByteArray& raw, const QByteArray& codecName)
{
    // A byte-order mark wins over the codec name. The UTF-8 mark is cut off here so that it does
    // not become part of the first line.
    if (raw.startsWith("\xEF\xBB\xBF"))
        return raw.mid(3);
    QTextCodec* codec = nullptr;
    if (raw.startsWith("\xFF\xFE") || raw.startsWith("\xFE\xFF"))
        codec = QTextCodec::codecForUtfText(raw);
    else if (!codecName.isEmpty() && codecName.compare("AutoDetect", Qt::CaseInsensitive) != 0)
        codec = QTextCodec::codecForName(codecName);
    // Reached with no name, with "AutoDetect" and with a name Qt does not know.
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
    // Skips the eight fields before the text: in "0,0,Default,,0,0,0,,Yes, now" the eighth comma
    // stands just before "Yes", and the comma inside the text is kept. A line with fewer than
    // eight commas is taken whole.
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
        // \N and \n both become a line break and \h (a hard space) a plain space; the extra ++i
        // steps over the letter. Any other backslash is kept as text.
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
    // Allocated with av_malloc because libavformat may free or replace this buffer itself. Until
    // the I/O context exists it belongs to this function, hence the av_free when creating the
    // context fails.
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
        // The data comes through pb, so the name opens nothing; its suffix helps libavformat
        // choose between readers. The directory is left out.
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
        // Bitmap subtitle codecs are turned away here: the events below need decoders that give
        // ASS lines.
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
        // Reads on until the limit is passed, not just reached, so that the check after the loop
        // can tell a file of exactly kMaxCues events from a longer one.
        while (pkt && cues->size() <= kMaxCues && av_read_frame(fmt.get(), pkt.get()) >= 0) {
            if (pkt->stream_index == stream) {
                AVSubtitle sub;
                int got = 0;
                if (avcodec_decode_subtitle2(dec.get(), &sub, &got, pkt.get()) >= 0 && got) {
                    // Packet times are in the stream's time base: a pts of 250 at 1/100 becomes
                    // 2500 ms. A packet without a time counts from 0.
                    const qint64 base = pkt->pts != AV_NOPTS_VALUE ? av_rescale_q(pkt->pts, tb, AVRational{1, 1000}) : 0;
                    qint64 duration = pkt->duration > 0 ? av_rescale_q(pkt->duration, tb, AVRational{1, 1000}) : 0;
                    // The packet's own duration comes first, then the span the decoder states,
                    // then five seconds. The fields are unsigned, so the comparison also keeps the
                    // subtraction from wrapping.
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
        // SubtitleContent::activeAt() searches by start time and needs this order. The sort is
        // stable so that events starting together stay in file order.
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

} // namespace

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
    // Null means the file is read from disk. The other overload passes a pointer even for an empty
    // text, which then counts as given and fails to load without touching the disk.
    return setFileWith(path, nullptr);
}

bool Subtitle::setFile(const QString& path, const QByteArray& utf8Text)
{
    return setFileWith(path, &utf8Text);
}

// Stores the choice and loads it under the lock. The path is kept even when loading fails, so
// file() may name a file while isLoaded() is false.
bool Subtitle::setFileWith(const QString& path, const QByteArray* utf8Text)
{
    bool ok = false;
    bool wasLoaded = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        wasLoaded = m_loaded;
        m_file = path;
        // Set before loadLocked(), which takes its text from these two members. An empty path
        // means unload, so any text passed with it is dropped.
        m_textGiven = utf8Text && !path.isEmpty();
        m_givenText = m_textGiven ? *utf8Text : QByteArray();
        ok = loadLocked(path);
    }
    // Signals go out after the lock is released: a slot called directly may ask file() or
    // isLoaded(), which lock the same mutex and would deadlock. unloaded() is sent only if
    // something had been loaded before.
    if (ok)
        emit loaded(path);
    else if (wasLoaded)
        emit unloaded();
    return ok;
}

// The caller must hold m_mutex. The old content is let go first, so every early return leaves
// nothing loaded; a drawing request still using that content keeps it alive through its own shared
// pointer.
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
        // The read is capped as well as the size checked, so a file that grows in between cannot
        // bring in more than one byte over the limit. Decoding can enlarge the text, hence the
        // second check.
        utf8 = ToUtf8(f.read(kMaxFileBytes + 1), m_codec);
        if (utf8.size() > kMaxTextBytes)
            return false;
    }
    auto content = std::make_shared<SubtitleContent>();
    if (!ReadEvents(utf8, local, &content->header, &content->cues))
        return false;
    utf8.clear();
    content->latestEnd.reserve(size_t(content->cues.size()));
    // A running maximum of the end times: ends of 2000, 8000 and 4000 give 2000, 8000, 8000.
    // activeAt() walks back from the last event started and stops once this value is not past the
    // time asked for, since nothing earlier can still be showing.
    qint64 latest = std::numeric_limits<qint64>::min();
    for (const Cue& c : qAsConst(content->cues)) {
        latest = std::max(latest, c.endMs);
        content->latestEnd.push_back(latest);
    }
    // The first engine in the caller's order that is known here wins; unknown names are passed
    // over. With no known name the load fails, although the file was read.
    for (const QString& e : qAsConst(m_engines)) {
        if (e == kLibAss || e == kFFmpeg) {
            m_engine = e;
            break;
        }
    }
    if (m_engine.isEmpty())
        return false;
    content->engine = m_engine;
    // Each successful load gets a new number, by which drawings of different files can be told
    // apart. All fields must be set before the move below, because the content is read without a
    // lock once it is shared.
    content->generation = ++m_generation;
    m_content = std::move(content);
    m_loaded = true;
    return true;
}

qint64 Subtitle::mediaMsLocked(double seconds) const
{
    // Takes the delay off the clock time and rounds to the nearest millisecond: 12.0 s with a
    // delay of 1.5 s gives 10500, so a positive delay shows events later. floor with 0.5 rounds
    // times below zero the same way, where a plain cast would cut towards zero.
    return qint64(std::floor((seconds - m_delay) * 1000.0 + 0.5));
}

QString Subtitle::textAt(double seconds) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_loaded || !m_content)
        return QString();
    QStringList lines;
    // The events come in start order. One whose text is empty once its override blocks are removed
    // adds no blank line.
    for (int i : m_content->activeAt(mediaMsLocked(seconds))) {
        const QString& text = m_content->cues.at(i).text;
        if (!text.isEmpty())
            lines << text;
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace QtAV
