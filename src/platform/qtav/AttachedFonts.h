#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>

struct AVFormatContext;

namespace QtAV {

// A font file a media carries for its styled subtitles (a Matroska attachment), as the
// subtitle renderer is given it.
struct AttachedFont
{
    QString name;    // the attachment's file name; may be empty
    QByteArray data; // the font file
};

// The fonts attached to an opened media, in its order: attachments named as fonts by their
// codec (TrueType, OpenType) or MIME type whose data starts as a font file does (a collection
// of at most SubtitleLimits::kMaxAttachedFontFaces fonts). Other attachments are passed over,
// and at most SubtitleLimits::kMaxAttachedFonts fonts of at most
// SubtitleLimits::kMaxAttachedFontBytes together are taken; a font beyond what is left of that
// is passed over. The data is shared with nothing the format context owns.
QList<AttachedFont> ReadAttachedFonts(const AVFormatContext* format);

// Whether an attachment's MIME type names a font (any case).
bool IsFontMimeType(const QByteArray& type);
// Whether data starts as a font file does: TrueType or OpenType outlines, or a collection of
// at most SubtitleLimits::kMaxAttachedFontFaces of them (each is opened to be listed).
bool StartsAsFont(const uint8_t* data, int size);

} // namespace QtAV
