#pragma once

// Internal to the framework and the media library: a local Matroska file read with the
// attachments its reader has no use for left out. libavformat's Matroska reader copies every
// attachment into memory when it opens a file (twice over, while the file is open), so a file
// carrying hundreds of megabytes of attachments would cost that much on every open (the
// player's, a track read's, a key frame's). The file is read through an I/O layer that renames
// the attachments to leave out into elements the reader does not know, which it steps over.

#include "FFmpegHandles.h"

#include <QByteArray>

#include <cstdint>
#include <memory>
#include <vector>

struct AVIOInterruptCB;

namespace QtAV {

enum class AttachmentUse {
    // pictures only (a cover is a picture stream of its own); fonts and other files are left out
    PicturesOnly,
    // also the fonts ReadAttachedFonts would take, within its bounds
    PicturesAndFonts,
};

// Where an attachment is in a Matroska file and what it is.
struct MatroskaAttachment
{
    int64_t at = 0;        // offset of its element (AttachedFile)
    QByteArray mimeType;   // as stored
    int64_t dataBytes = 0; // size of its data
    QByteArray head;       // the first bytes of its data (at most 12)
};

// The attachments of a Matroska file (nothing for any other file), found by reading the
// headers of its top-level elements up to its first cluster and where its seek head points,
// never the attachments' data. At most a few thousand elements are read.
std::vector<MatroskaAttachment> ListMatroskaAttachments(const QByteArray& path);

// Whether the reader is to be given the attachment: pictures always, a font within the bounds
// ReadAttachedFonts keeps (*fonts, *fontBytes: what is taken so far) with PicturesAndFonts.
bool KeepAttachment(const MatroskaAttachment& a, AttachmentUse use, int* fonts, int64_t* fontBytes);

// An input over a local file with some of its attachments left out.
class FilteredFile
{
public:
    ~FilteredFile();
    FilteredFile(const FilteredFile&) = delete;
    FilteredFile& operator=(const FilteredFile&) = delete;

    // Null when nothing is to be left out (not Matroska, no attachment beyond use), or when the
    // file does not open (then it is opened as ever). url is the "file:" URL; the interrupt
    // callback is the context's.
    static std::unique_ptr<FilteredFile> Open(const QByteArray& url, AttachmentUse use,
                                              const AVIOInterruptCB& interrupt);

    // The context to give libavformat as its custom I/O.
    AVIOContext* io() const { return m_io.get(); }
    // How many attachments are left out.
    int hidden() const { return int(m_renamed.size()); }

private:
    FilteredFile() = default;
    static int Read(void* opaque, uint8_t* buf, int size);
    static int64_t Seek(void* opaque, int64_t offset, int whence);

    IOContextPtr m_io;        // ours, reading from m_file
    AVIOContext* m_file = nullptr;
    std::vector<int64_t> m_renamed; // offsets of the AttachedFile IDs given another name
};

} // namespace QtAV
