#pragma once

// Internal to the framework and the media library: a local Matroska file read with the
// attachments its reader has no use for left out. libavformat's Matroska reader copies every
// attachment into memory when it opens a file (twice over, while the file is open), so a file
// carrying hundreds of megabytes of attachments would cost that much on every open (the
// player's, a track read's, a key frame's). The file is read through an I/O layer that renames
// the attachments to leave out into elements the reader does not know, which it steps over.
//
// The list of a file's attachments is read once while the file is in use, and the
// read is bounded: it reads at most kMaxListedElements element headers and kMaxListedBytes
// bytes in all, at every depth, reads an element reached twice once, and gives up when the
// open it serves is interrupted.

#include "FFmpegHandles.h"

#include <QByteArray>

#include <cstdint>
#include <memory>
#include <vector>

struct AVIOInterruptCB;

namespace QtAV {

enum class AttachmentUse {
    // cover pictures within their bounds (a cover is a picture stream of its own); fonts and
    // other files are left out
    PicturesOnly,
    // also the fonts ReadAttachedFonts would take, within its bounds
    PicturesAndFonts,
};

// The whole read of one file's attachment list, at every depth. A file muxed for styled
// subtitles (a SeekHead, 40 fonts of six fields each, chapters, tags) has well under a thousand
// element headers before its first cluster, a film with covers and chapters fewer still; only
// a file made to cost its reader comes near these.
constexpr int64_t kMaxListedElements = 32768;
constexpr int64_t kMaxListedBytes = 1024 * 1024;

// Cover pictures an input is given, at most (a film's front and back cover and a few more);
// the others are stepped over. A picture larger than what is left of the bytes is passed over.
constexpr int kMaxKeptPictures = 8;
constexpr int64_t kMaxKeptPictureBytes = 32 * 1024 * 1024;

// Where an attachment is in a Matroska file and what it is.
struct MatroskaAttachment
{
    int64_t at = 0;        // offset of its element (AttachedFile)
    QByteArray mimeType;   // as stored
    int64_t dataBytes = 0; // size of its data
    QByteArray head;       // the first bytes of its data (at most 12)
};

// What a read of a file's attachment list did.
struct MatroskaReadCounters
{
    int64_t elements = 0;    // element headers read
    int64_t bytes = 0;       // bytes read
    bool overBudget = false; // it stopped at the budget (the attachments found so far are listed)
    bool interrupted = false; // it stopped because its open was interrupted
};

struct MatroskaReadBudget
{
    int64_t elements = kMaxListedElements;
    int64_t bytes = kMaxListedBytes;
};

// The attachments of a Matroska file (nothing for any other file) and what reading them did.
struct MatroskaListing
{
    std::vector<MatroskaAttachment> attachments;
    MatroskaReadCounters counters;
};

// Reads the attachments of a Matroska file: the headers of its top-level elements up to its
// first cluster, where its seek heads point (seek heads named by seek heads included), and the
// fields of each attachment but its data. Each position is read once, however many lists or
// entries reach it; the read stops at the budget (with one log line) and when interrupt says
// so (checked before each element).
MatroskaListing ListMatroskaAttachments(const QByteArray& path, const AVIOInterruptCB* interrupt = nullptr,
                                        const MatroskaReadBudget& budget = MatroskaReadBudget());

// The attachments of a local file, read once while anyone holds the result or it is among the
// last two files read: a file's inputs opened meanwhile (the player's, probes, thumbnails, key
// frames, track reads) share it, and it is read anew only when the file changed (its size, its
// modification time or its inode's change time, which every write moves) or it was let go. An open that finds another thread reading the list waits for it while its own
// interrupt allows (null when interrupted). Null for a file that is not a plain file.
std::shared_ptr<const MatroskaListing> SharedMatroskaAttachments(const QByteArray& path,
                                                                 const AVIOInterruptCB& interrupt);
// How many times SharedMatroskaAttachments has read a list, in this process.
int64_t MatroskaListingReads();

// What the input is given so far.
struct KeptAttachments
{
    int fonts = 0;
    int64_t fontBytes = 0;
    int pictures = 0;
    int64_t pictureBytes = 0;
};

// Whether the reader is to be given the attachment: a picture within kMaxKeptPictures and
// kMaxKeptPictureBytes, and with PicturesAndFonts a font within the bounds ReadAttachedFonts
// keeps (*kept: what is taken so far, updated).
bool KeepAttachment(const MatroskaAttachment& a, AttachmentUse use, KeptAttachments* kept);

// An input over a local file with some of its attachments left out.
class FilteredFile
{
public:
    ~FilteredFile();
    FilteredFile(const FilteredFile&) = delete;
    FilteredFile& operator=(const FilteredFile&) = delete;

    // Null when nothing is to be left out (no attachment beyond use in listing), or when the
    // file does not open (then it is opened as ever). url is the "file:" URL; the interrupt
    // callback is the context's.
    static std::unique_ptr<FilteredFile> Open(const QByteArray& url, const MatroskaListing& listing,
                                              AttachmentUse use, const AVIOInterruptCB& interrupt);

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
    std::vector<int64_t> m_renamed; // offsets of the AttachedFile IDs given another name, ascending
};

} // namespace QtAV
