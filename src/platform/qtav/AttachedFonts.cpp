/*
 * Picks the fonts out of a media's attachment streams and copies them for the subtitle renderer.
 * ReadAttachedFonts() walks the streams in order and takes one only when two tests agree: its
 * label (codec id, else MIME type) and its first bytes. The number of fonts taken and their
 * running total of bytes then decide what still fits.
 */
#include "AttachedFonts.h"

#include "SubtitleLimits.h"

#include <cstring>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/avstring.h>
#include <libavutil/dict.h>
}

namespace QtAV {

namespace {

// MIME types Matroska muxers give font attachments.
const char* const kFontTypes[] = {
    "application/x-truetype-font", "application/x-font-ttf", "application/x-font-truetype",
    "application/x-font-otf",      "application/x-font-opentype", "application/vnd.ms-opentype",
    "application/font-sfnt",       "font/ttf", "font/otf", "font/sfnt", "font/collection",
    "application/x-font", // what the Matroska reader takes as TrueType
};

bool NamedAsFont(const AVStream* st)
{
    const AVCodecID id = st->codecpar->codec_id;
    if (id == AV_CODEC_ID_TTF || id == AV_CODEC_ID_OTF)
        return true;
    const AVDictionaryEntry* e = av_dict_get(st->metadata, "mimetype", nullptr, 0);
    return e && e->value && IsFontMimeType(QByteArray(e->value));
}

} // namespace

bool IsFontMimeType(const QByteArray& type)
{
    for (const char* font : kFontTypes) {
        if (av_strcasecmp(type.constData(), font) == 0)
            return true;
    }
    return false;
}

bool StartsAsFont(const uint8_t* data, int size)
{
    // Twelve bytes are the least that lets the face count at offsets 8 to 11 be read below.
    if (!data || size < 12)
        return false;
    if (std::memcmp(data, "ttcf", 4) == 0) {
        // The count is stored big-endian: bytes 00 00 00 03 give 3. Kept unsigned, a count with
        // its top bit set is refused as too large instead of passing as a negative number.
        const quint32 faces = (quint32(data[8]) << 24) | (quint32(data[9]) << 16) | (quint32(data[10]) << 8) | data[11];
        return faces <= quint32(SubtitleLimits::kMaxAttachedFontFaces);
    }
    static const char* const kTags[] = {"\x00\x01\x00\x00", "OTTO", "true", "typ1"};
    // Compared as raw bytes, since the first tag holds zeros at which a string comparison would
    // stop.
    for (const char* tag : kTags) {
        if (std::memcmp(data, tag, 4) == 0)
            return true;
    }
    return false;
}

QList<AttachedFont> ReadAttachedFonts(const AVFormatContext* format)
{
    QList<AttachedFont> fonts;
    if (!format)
        return fonts;
    qint64 bytes = 0;
    for (unsigned i = 0; i < format->nb_streams && fonts.size() < SubtitleLimits::kMaxAttachedFonts; ++i) {
        const AVStream* st = format->streams[i];
        const AVCodecParameters* par = st->codecpar;
        if (par->codec_type != AVMEDIA_TYPE_ATTACHMENT || !NamedAsFont(st)
            || !StartsAsFont(par->extradata, par->extradata_size))
            continue;
        // Skips instead of stopping: a smaller font later in the list may still fit.
        if (bytes + par->extradata_size > SubtitleLimits::kMaxAttachedFontBytes)
            continue;
        AttachedFont font;
        const AVDictionaryEntry* name = av_dict_get(st->metadata, "filename", nullptr, 0);
        if (name && name->value)
            font.name = QString::fromUtf8(name->value).left(SubtitleLimits::kMaxAttachedFontName);
        font.data = QByteArray(reinterpret_cast<const char*>(par->extradata), par->extradata_size);
        bytes += par->extradata_size;
        fonts.append(font);
    }
    return fonts;
}

} // namespace QtAV
