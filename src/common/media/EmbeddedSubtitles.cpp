/*
 * Lists the subtitle streams of a local media file and turns one of them into checked subtitle
 * text or a list of timed picture packets. Probe(), Prepare() and ReadPictures() each open the
 * media on their own and block until done, so they share nothing but the stream numbering.
 * Extractor runs them on the pool of the long reads and hands the results back through a watcher
 * on its own thread. Each job carries a cancel flag shared with its worker and a serial number; a
 * result whose serial is no longer current is dropped. Listing and track reading have separate
 * flags and serials, so neither cancels the other.
 */
#include "EmbeddedSubtitles.h"

#include "LongReads.h"
#include "MediaInput.h"
#include "SubtitleLimits.h"

#include <QFileInfo>
#include <QFutureWatcher>
#include <QUrl>
#include <QtConcurrent>

#include <algorithm>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace EmbeddedSubtitles {

namespace {

// Token() writes this prefix and NumberOf() looks for it, so a change here changes both together.
const QString kPrefix = QStringLiteral("embedded:");

QString LocalFile(const QString& path)
{
    if (path.startsWith(QLatin1String("file:")))
        return QUrl(path).toLocalFile();
    return path;
}

// A file: URL is turned into a path first. Folders, missing files and network URLs give false,
// which is how the readers below turn them away before opening anything.
bool IsLocal(const QString& path)
{
    const QString local = LocalFile(path);
    return !local.isEmpty() && QFileInfo(local).isFile();
}

QString Tag(const AVDictionary* metadata, const char* key)
{
    const AVDictionaryEntry* e = av_dict_get(metadata, key, nullptr, 0);
    return e && e->value ? QString::fromUtf8(e->value).trimmed() : QString();
}

// A codec FFmpeg has no descriptor for counts as text here.
bool IsPicture(AVCodecID id)
{
    const AVCodecDescriptor* d = avcodec_descriptor_get(id);
    return d && (d->props & AV_CODEC_PROP_BITMAP_SUB);
}

bool IsAss(AVCodecID id)
{
    return id == AV_CODEC_ID_ASS || id == AV_CODEC_ID_SSA;
}

// "H:MM:SS.cc"
QByteArray AssTime(int64_t ms)
{
    // A time before zero is written as zero, as the format has no sign. Centiseconds are cut, not
    // rounded: 3723456 ms gives cs = 372345, written as "1:02:03.45".
    ms = std::max<int64_t>(0, ms);
    const int64_t cs = ms / 10;
    return QStringLiteral("%1:%2:%3.%4")
        .arg(cs / 360000)
        .arg((cs / 6000) % 60, 2, 10, QLatin1Char('0'))
        .arg((cs / 100) % 60, 2, 10, QLatin1Char('0'))
        .arg(cs % 100, 2, 10, QLatin1Char('0'))
        .toLatin1();
}

// "HH:MM:SS,mmm"
QByteArray SrtTime(int64_t ms)
{
    ms = std::max<int64_t>(0, ms);
    // Hours are padded to two digits and milliseconds to three: 3723456 ms gives "01:02:03,456".
    return QStringLiteral("%1:%2:%3,%4")
        .arg(ms / 3600000, 2, 10, QLatin1Char('0'))
        .arg((ms / 60000) % 60, 2, 10, QLatin1Char('0'))
        .arg((ms / 1000) % 60, 2, 10, QLatin1Char('0'))
        .arg(ms % 1000, 3, 10, QLatin1Char('0'))
        .toLatin1();
}

// The header an ASS track without one is given (libass's own defaults otherwise).
const char kAssHeader[] =
    "[Script Info]\nScriptType: v4.00+\n\n[Events]\n"
    "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n";

// The text of one packet of a text track other than ASS.
QByteArray PacketText(AVCodecID id, const AVPacket* pkt)
{
    QByteArray data(reinterpret_cast<const char*>(pkt->data), pkt->size);
    if (id == AV_CODEC_ID_MOV_TEXT) {
        // a 16-bit length, the text, then style boxes
        if (data.size() < 2)
            return QByteArray();
        // The length is big-endian: the bytes 00 05 followed by "Hello" and style boxes give 5, so
        // the boxes are cut off. A length beyond the packet takes just what is there, since mid()
        // stops at the end.
        const int length = (uchar(data.at(0)) << 8) | uchar(data.at(1));
        data = data.mid(2, length);
    }
    const int nul = data.indexOf('\0');
    if (nul >= 0)
        data.truncate(nul);
    // Line ends become plain "\n" and outer white space goes. A packet of nothing but white space
    // comes back empty, and Prepare() writes no cue for it.
    data.replace("\r\n", "\n");
    return data.trimmed();
}

// Keeps only the number-th subtitle stream of a media (from 0) to be read, and returns its
// index among all streams; -1 when the media has no such stream.
int KeepSubtitleStream(AVFormatContext* fmt, int number)
{
    // Stays -1 unless the counter reaches number, so a number that is too high is told from the
    // first stream.
    int index = -1;
    for (unsigned i = 0, n = 0; i < fmt->nb_streams; ++i) {
        AVStream* st = fmt->streams[i];
        // n rises at subtitle streams only, because && skips the right side for the others. With
        // video, audio and two subtitle streams, number 1 gives index 3. Streams set to discard
        // let the demuxer pass over their data; callers still compare stream_index.
        if (st->codecpar->codec_type == AVMEDIA_TYPE_SUBTITLE && int(n++) == number)
            index = int(i);
        else
            st->discard = AVDISCARD_ALL;
    }
    return index;
}

} // namespace

QString Token(int number)
{
    return kPrefix + QString::number(number);
}

int NumberOf(const QString& token)
{
    if (!token.startsWith(kPrefix))
        return -1;
    bool ok = false;
    const int n = token.midRef(kPrefix.size()).toInt(&ok);
    // toInt() also takes forms such as "01" or "+1". Writing the number back and comparing refuses
    // them, so a track has exactly one token and tokens can be compared as strings.
    return ok && n >= 0 && QString::number(n) == token.mid(kPrefix.size()) ? n : -1;
}

QList<Track> Probe(const QString& mediaPath, QList<QtAV::AttachedFont>* fonts, const std::function<bool()>& cancelled)
{
    QList<Track> tracks;
    // Cleared before the first return, so a caller's list does not keep fonts of an earlier media
    // when this one cannot be read.
    if (fonts)
        fonts->clear();
    if (!IsLocal(mediaPath))
        return tracks;
    QtAV::MediaInput in(cancelled);
    QtAV::MediaInput::OpenOptions options;
    if (fonts)
        options.attachments = QtAV::AttachmentUse::PicturesAndFonts;
    if (in.open(LocalFile(mediaPath), options) < 0)
        return tracks;
    const AVFormatContext* fmt = in.format();
    if (fonts)
        *fonts = QtAV::ReadAttachedFonts(fmt);
    for (unsigned i = 0; i < fmt->nb_streams; ++i) {
        const AVStream* st = fmt->streams[i];
        if (st->codecpar->codec_type != AVMEDIA_TYPE_SUBTITLE)
            continue;
        Track t;
        // The size before the append is the count of subtitle streams seen so far, picture tracks
        // included. KeepSubtitleStream() counts the same way, so a number from here finds the same
        // stream there.
        t.number = tracks.size();
        t.title = Tag(st->metadata, "title");
        t.language = Tag(st->metadata, "language");
        // "und" is the standard code for an undetermined language, treated the same as no language
        // at all.
        if (t.language == QLatin1String("und"))
            t.language.clear();
        t.codec = QString::fromLatin1(avcodec_get_name(st->codecpar->codec_id));
        t.picture = IsPicture(st->codecpar->codec_id);
        t.isDefault = st->disposition & AV_DISPOSITION_DEFAULT;
        tracks.append(t);
    }
    return tracks;
}

SubtitleSource::Prepared Prepare(const QString& mediaPath, int number, const std::function<bool()>& cancelled)
{
    SubtitleSource::Prepared p;
    const QFileInfo media(LocalFile(mediaPath));
    // Set ahead of the checks so that the early returns below carry a reason; it is cleared only
    // once the text has passed.
    p.reason = QStringLiteral("no such text track");
    if (number < 0 || !IsLocal(mediaPath))
        return p;
    QtAV::MediaInput in(cancelled);
    if (in.open(media.absoluteFilePath()) < 0)
        return p;
    AVFormatContext* fmt = in.format();
    const int index = KeepSubtitleStream(fmt, number);
    if (index < 0)
        return p;
    const AVStream* st = fmt->streams[index];
    const AVCodecID id = st->codecpar->codec_id;
    // Pictures hold no text to write out; RequestTrack() sends such tracks to ReadPictures()
    // instead.
    if (IsPicture(id))
        return p;
    const bool ass = IsAss(id);
    p.suffix = ass ? QStringLiteral("ass") : QStringLiteral("srt");
    p.path = QStringLiteral("%1/%2.%3.%4")
                 .arg(media.absolutePath(), media.completeBaseName())
                 .arg(number + 1)
                 .arg(p.suffix);

    QByteArray raw;
    if (ass) {
        const QByteArray header =
            st->codecpar->extradata_size > 0
                ? QByteArray(reinterpret_cast<const char*>(st->codecpar->extradata), st->codecpar->extradata_size)
                : QByteArray(kAssHeader);
        raw = header;
        // The header may end in a NUL byte, which must not land in the middle of the script. The
        // line break added after it keeps the first Dialogue line from joining the header's last
        // line.
        const int nul = raw.indexOf('\0');
        if (nul >= 0)
            raw.truncate(nul);
        if (!raw.endsWith('\n'))
            raw.append('\n');
    }
    const AVRational ms{1, 1000};
    int cue = 0;
    bool tooLarge = false;
    AVPacket* pkt = av_packet_alloc();
    while (pkt && av_read_frame(fmt, pkt) >= 0) {
        // Asked once per packet of the file, so a cancel takes effect between packets even while
        // none belong to the wanted track.
        if (cancelled && cancelled()) {
            av_packet_free(&pkt);
            p.reason = QStringLiteral("cancelled");
            return p;
        }
        if (pkt->stream_index == index && pkt->size > 0) {
            // The presentation time is preferred, the decoding time stands in for it, and a packet
            // with neither is skipped because its cue could not be placed.
            const int64_t ts = pkt->pts != AV_NOPTS_VALUE ? pkt->pts : pkt->dts;
            if (ts != AV_NOPTS_VALUE) {
                const int64_t start = av_rescale_q(ts, st->time_base, ms);
                // A packet without a duration gives a cue that ends where it starts; a negative
                // one is held to zero so that the end does not come before the start.
                const int64_t end = start + std::max<int64_t>(0, av_rescale_q(pkt->duration, st->time_base, ms));
                if (ass) {
                    // "ReadOrder,Layer,Style,Name,MarginL,MarginR,MarginV,Effect,Text"
                    QByteArray data(reinterpret_cast<const char*>(pkt->data), pkt->size);
                    const int nul = data.indexOf('\0');
                    if (nul >= 0)
                        data.truncate(nul);
                    // The packet carries no times and starts with a read order that a script line
                    // lacks. "12,0,Default,,0,0,0,,Hi" at 1 s for 2 s becomes "Dialogue:
                    // 0,0:00:01.00,0:00:03.00,Default,,0,0,0,,Hi". A packet with fewer than two
                    // commas is left out.
                    const int c1 = data.indexOf(',');
                    const int c2 = c1 < 0 ? -1 : data.indexOf(',', c1 + 1);
                    if (c2 > 0) {
                        const QByteArray layer = data.mid(c1 + 1, c2 - c1 - 1);
                        QByteArray rest = data.mid(c2 + 1);
                        // A script holds one event per line, so a raw line break would cut the
                        // event in two. Breaks written as "\N" are plain characters and stay.
                        rest.replace('\n', ' ').replace('\r', ' ');
                        raw += "Dialogue: " + layer + ',' + AssTime(start) + ',' + AssTime(end) + ',' + rest + '\n';
                    }
                } else {
                    const QByteArray text = PacketText(id, pkt);
                    if (!text.isEmpty()) {
                        // The cue number rises only for text that is written, so skipped packets
                        // leave no gaps. The empty line at the end separates this cue from the
                        // next.
                        raw += QByteArray::number(++cue) + '\n' + SrtTime(start) + " --> " + SrtTime(end) + '\n'
                               + text + "\n\n";
                    }
                }
                // Checked after each event, so memory use passes the bound by one event at most.
                // Leaving the loop here is safe for the packet: av_packet_free() also releases its
                // data.
                if (raw.size() > SubtitleSource::kMaxFileBytes) {
                    tooLarge = true;
                    break;
                }
            }
        }
        av_packet_unref(pkt);
    }
    av_packet_free(&pkt);
    if (tooLarge) {
        p.reason = QStringLiteral("larger than %1 MB").arg(SubtitleSource::kMaxFileBytes / (1024 * 1024));
        p.refused = true;
        return p;
    }
    // read as a file of that name would be: its encoding found, then checked
    const QByteArray utf8 = SubtitleSource::DecodeToUtf8(raw, SubtitleSource::InterfaceLanguage(), &p.encoding);
    QString reason;
    const QByteArray text = SubtitleGuard::Sanitise(utf8, p.suffix, &reason);
    // Empty text counts as refused only when a reason came with it. A track without events thus
    // ends as an accepted, empty text.
    if (text.isEmpty() && !reason.isEmpty()) {
        p.reason = reason;
        p.refused = true;
        return p;
    }
    p.text = text;
    p.reason.clear();
    return p;
}

std::shared_ptr<const QtAV::PictureTrack> ReadPictures(const QString& mediaPath, int number,
                                                       SubtitleSource::Prepared* status,
                                                       const std::function<bool()>& cancelled)
{
    // Gives p something to refer to when the caller passes no status, so the code below can write
    // to it without checks.
    SubtitleSource::Prepared unused;
    SubtitleSource::Prepared& p = status ? *status : unused;
    // Starts from a fresh value, so a status used before keeps no text, path or refusal from its
    // last read.
    p = SubtitleSource::Prepared();
    const QFileInfo media(LocalFile(mediaPath));
    p.reason = QStringLiteral("no such picture track");
    if (number < 0 || !IsLocal(mediaPath))
        return nullptr;
    p.suffix = QStringLiteral("sup");
    p.path = QStringLiteral("%1/%2.%3.%4").arg(media.absolutePath(), media.completeBaseName()).arg(number + 1).arg(p.suffix);
    QtAV::MediaInput in(cancelled);
    if (in.open(media.absoluteFilePath()) < 0)
        return nullptr;
    AVFormatContext* fmt = in.format();
    const int index = KeepSubtitleStream(fmt, number);
    if (index < 0 || !IsPicture(fmt->streams[index]->codecpar->codec_id))
        return nullptr;
    const AVStream* st = fmt->streams[index];
    auto track = std::make_shared<QtAV::PictureTrack>();
    track->codecId = int(st->codecpar->codec_id);
    if (st->codecpar->extradata_size > 0)
        track->extradata = QByteArray(reinterpret_cast<const char*>(st->codecpar->extradata), st->codecpar->extradata_size);
    // Set only when the stream states both sides; otherwise canvas keeps its default.
    if (st->codecpar->width > 0 && st->codecpar->height > 0)
        track->canvas = QSize(st->codecpar->width, st->codecpar->height);
    const AVRational ms{1, 1000};
    // The player counts its time from the media's start, which a transport stream states at
    // its first time stamp (1.4 s as ffmpeg writes one): the cues are placed on that count.
    const int64_t startMs = fmt->start_time != AV_NOPTS_VALUE ? fmt->start_time / 1000 : 0;
    bool tooLarge = false;
    bool ordered = true;
    AVPacket* pkt = av_packet_alloc();
    while (pkt && av_read_frame(fmt, pkt) >= 0) {
        if (cancelled && cancelled()) {
            av_packet_free(&pkt);
            p.reason = QStringLiteral("cancelled");
            return nullptr;
        }
        const int64_t ts = pkt->pts != AV_NOPTS_VALUE ? pkt->pts : pkt->dts;
        if (pkt->stream_index == index && pkt->size > 0 && ts != AV_NOPTS_VALUE) {
            // Counted before the packet is stored: one that would pass the byte bound, or come
            // after kMaxCues packets, is not copied, and the whole track is refused instead of cut
            // short.
            track->bytes += pkt->size;
            if (track->bytes > SubtitleLimits::kMaxPictureTrackBytes
                || track->packets.size() >= size_t(SubtitleLimits::kMaxCues)) {
                tooLarge = true;
                av_packet_unref(pkt);
                break;
            }
            QtAV::PictureTrack::Packet packet;
            // With a start_time of 1400000 microseconds startMs is 1400, so a packet stamped 5400
            // ms is placed at 4000 ms.
            packet.ms = av_rescale_q(ts, st->time_base, ms) - startMs;
            packet.durationMs = std::max<int64_t>(0, av_rescale_q(pkt->duration, st->time_base, ms));
            packet.data = QByteArray(reinterpret_cast<const char*>(pkt->data), pkt->size);
            // Compares with the packet stored last, and once false stays false. Tracks already in
            // time order, equal times included, are spared the sort.
            ordered = ordered && (track->packets.empty() || track->packets.back().ms <= packet.ms);
            track->packets.push_back(std::move(packet));
        }
        av_packet_unref(pkt);
    }
    av_packet_free(&pkt);
    if (tooLarge) {
        p.reason = QStringLiteral("larger than %1 MB or %2 pictures")
                       .arg(SubtitleLimits::kMaxPictureTrackBytes / (1024 * 1024))
                       .arg(SubtitleLimits::kMaxCues);
        p.refused = true;
        return nullptr;
    }
    if (!ordered) {
        // The sort must be stable: packets with the same time keep the order they were read in,
        // which a decoder may depend on.
        std::stable_sort(track->packets.begin(), track->packets.end(),
                         [](const QtAV::PictureTrack::Packet& a, const QtAV::PictureTrack::Packet& b) {
                             return a.ms < b.ms;
                         });
    }
    p.reason.clear();
    return track;
}

// ------------------------------------------------------------------ Extractor

Extractor::Extractor(QObject* parent)
    : QObject(parent)
{
    // Qt must know these types by name to carry them as arguments of queued signals.
    qRegisterMetaType<SubtitleSource::Prepared>();
    qRegisterMetaType<std::shared_ptr<const QtAV::PictureTrack>>();
}

Extractor::~Extractor()
{
    // Only raises the flags and does not wait for the workers. They hold their own share of the
    // flag and copies of their arguments, so they may outlive this object; the watchers are its
    // children and go with it, so no result is delivered afterwards.
    Cancel();
    if (m_probeCancel)
        m_probeCancel->store(true);
}

void Extractor::Cancel()
{
    if (m_cancel)
        m_cancel->store(true);
    // Lets go of this side's share only; the worker keeps its own and sees the flag raised. The
    // new serial covers a read that had already finished but whose result is still on its way. The
    // listing is not touched.
    m_cancel.reset();
    m_pendingToken.clear();
    ++m_serial;
}

void Extractor::StartProbe(const QString& mediaPath)
{
    // Raised before the path is checked, so a URL also drops the listing under way. For a URL the
    // lists then stay empty and Probed() is not emitted.
    const quint64 serial = ++m_probeSerial;
    if (m_probeCancel)
        m_probeCancel->store(true);
    m_probeCancel.reset();
    m_probedPath.clear();
    m_tracks.clear();
    m_fonts.clear();
    if (!IsLocal(mediaPath))
        return;
    using Listing = QPair<QList<Track>, QList<QtAV::AttachedFont>>;
    auto* watcher = new QFutureWatcher<Listing>(this);
    connect(watcher, &QFutureWatcher<Listing>::finished, this, [this, watcher, serial, mediaPath] {
        watcher->deleteLater();
        if (serial != m_probeSerial)
            return;
        m_probedPath = mediaPath;
        m_tracks = watcher->result().first;
        m_fonts = watcher->result().second;
        emit Probed(mediaPath);
    });
    // Copied here so that the worker does not read a member that the owner's thread may change
    // meanwhile.
    const bool readFonts = m_readFonts;
    auto cancel = std::make_shared<std::atomic_bool>(false);
    m_probeCancel = cancel;
    // The future is set after finished is connected, so a listing that ends at once is still
    // reported.
    watcher->setFuture(QtConcurrent::run(LongReads::Pool(), [mediaPath, readFonts, cancel] {
        Listing listing;
        listing.first = EmbeddedSubtitles::Probe(mediaPath, readFonts ? &listing.second : nullptr,
                                                 [cancel] { return cancel->load(); });
        return listing;
    }));
}

void Extractor::Request(const QString& mediaPath, int number)
{
    Cancel();
    auto cancel = std::make_shared<std::atomic_bool>(false);
    m_cancel = cancel;
    m_pendingToken = Token(number);
    // Taken after Cancel() has raised it, so it belongs to this request; a later request or cancel
    // makes the two differ.
    const quint64 serial = m_serial;
    auto* watcher = new QFutureWatcher<SubtitleSource::Prepared>(this);
    connect(watcher, &QFutureWatcher<SubtitleSource::Prepared>::finished, this,
            [this, watcher, serial, mediaPath, number] {
                watcher->deleteLater();
                if (serial != m_serial)
                    return; // asked for again or cancelled since
                // Cleared before the signal: a slot may start the next request from within it, and
                // clearing afterwards would wipe that request's flag and token.
                m_cancel.reset();
                m_pendingToken.clear();
                emit Prepared(mediaPath, Token(number), watcher->result());
            });
    watcher->setFuture(QtConcurrent::run(LongReads::Pool(), [mediaPath, number, cancel] {
        return EmbeddedSubtitles::Prepare(mediaPath, number, [cancel] { return cancel->load(); });
    }));
}

void Extractor::RequestTrack(const QString& mediaPath, int number)
{
    Cancel();
    auto cancel = std::make_shared<std::atomic_bool>(false);
    m_cancel = cancel;
    m_pendingToken = Token(number);
    const quint64 serial = m_serial;
    struct Read
    {
        // Carries the result of either kind from the worker; picture tells which signal is to
        // report it.
        SubtitleSource::Prepared prepared;
        std::shared_ptr<const QtAV::PictureTrack> pictures;
        bool picture = false;
    };
    auto* watcher = new QFutureWatcher<Read>(this);
    connect(watcher, &QFutureWatcher<Read>::finished, this, [this, watcher, serial, mediaPath, number] {
        watcher->deleteLater();
        if (serial != m_serial)
            return; // asked for again or cancelled since
        m_cancel.reset();
        m_pendingToken.clear();
        const Read read = watcher->result();
        if (read.picture)
            emit PicturesPrepared(mediaPath, Token(number), read.pictures, read.prepared);
        else
            emit Prepared(mediaPath, Token(number), read.prepared);
    });
    watcher->setFuture(QtConcurrent::run(LongReads::Pool(), [mediaPath, number, cancel] {
        const auto cancelled = [cancel] { return cancel->load(); };
        Read read;
        bool picture = false;
        // The kind of track is found on the worker, as listing opens the file and would hold up
        // the caller. A number that matches no track leaves picture false, so Prepare() runs and
        // its reason reaches the host through Prepared().
        for (const Track& t : Probe(mediaPath, nullptr, cancelled))
            picture = picture || (t.number == number && t.picture);
        read.picture = picture;
        if (picture)
            read.pictures = ReadPictures(mediaPath, number, &read.prepared, cancelled);
        else
            read.prepared = Prepare(mediaPath, number, cancelled);
        return read;
    }));
}

} // namespace EmbeddedSubtitles
