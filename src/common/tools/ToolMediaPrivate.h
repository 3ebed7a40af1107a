#pragma once

// Pieces shared by the files that implement ToolMedia.h (probing, spans, containers, encoders,
// leftovers). Not part of the library's interface.

#include "ToolMedia.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <initializer_list>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace ZvTool {

// Reading a local file's streams never takes longer than this.
constexpr qint64 kProbeDeadlineMs = 3000;

inline int InterruptAfterDeadline(void* opaque)
{
    return static_cast<QElapsedTimer*>(opaque)->hasExpired(kProbeDeadlineMs) ? 1 : 0;
}

struct Input {
    AVFormatContext* ctx = nullptr;
    QElapsedTimer clock;
    ~Input() { avformat_close_input(&ctx); }

    bool Open(const QString& path, bool readStreams = true)
    {
        const QFileInfo info(path);
        // Only regular files: a FIFO or a device would block or never end.
        if (path.isEmpty() || !info.isFile())
            return false;
        ctx = avformat_alloc_context();
        if (!ctx)
            return false;
        clock.start();
        ctx->interrupt_callback.callback = &InterruptAfterDeadline;
        ctx->interrupt_callback.opaque = &clock;
        const QByteArray name = QFile::encodeName(info.absoluteFilePath());
        if (avformat_open_input(&ctx, name.constData(), nullptr, nullptr) < 0) {
            ctx = nullptr; // freed by the failed open
            return false;
        }
        return !readStreams || avformat_find_stream_info(ctx, nullptr) >= 0;
    }
};

// Reading an argument list (ToolMedia.cpp).

// The value of the last of the given options in the list (before the output), or empty.
QString OptionValue(const QStringList& args, std::initializer_list<const char*> names, int* at = nullptr);
bool HasFlag(const QStringList& args, const char* flag);
void InsertBeforeOutput(QStringList& args, const QStringList& options);
// The container the list's output name asks for.
const AVOutputFormat* OutputFormatOf(const QStringList& args);
// The encoder ffmpeg offers for a codec, empty when there is none or only an experimental one.
QString EncoderOf(int id);
bool IsLossy(int id);
// True when the encoder lists the pixel format among those it takes (it lists some).
bool ListsPixelFormat(const AVCodec* codec, AVPixelFormat format);

// What each container can hold (ToolContainers.cpp).

// True when the container stores a stream of this codec as it is.
bool ContainerTakes(const AVOutputFormat* format, int id);
// Of the output containers, only Matroska holds attachments (WebM refuses them).
bool HoldsAttachments(const AVOutputFormat* format);
// The code a QuickTime file stores a language under where the two ISO 639-2 codes of a
// language differ and it takes only one of them ("fre" is stored as "fra", "deu" as "ger").
QString QuickTimeLanguage(const QString& code);

struct StreamPlan {
    bool mapped = false;
    QStringList options;
    QList<StreamFacts> sound;   // the written sound streams, in output order
    QStringList soundEncoders;  // their encoders ("copy" for a stream copy)
    QList<StreamFacts> subtitles; // the written subtitle streams, in output order
};

// The streams an output of `format` (the one the list's output names) gets.
StreamPlan PlanStreams(const QStringList& args, const MediaFacts& facts, const AVOutputFormat* format);

// What a re-encoded picture keeps (ToolKeep.cpp).

// The pixel format of the encoder that keeps the source's depth, chroma and transparency: the
// source's own, else the planar one of the same chroma closest in depth; NONE where the encoder
// has none of the source's chroma or the source is no picture of luma and colour planes (RGB,
// grey) and the encoder is of another family.
AVPixelFormat KeptPixelFormat(const QString& encoder, const MediaFacts& facts);
// The options that go with a picture re-encoded in `encoder` at `pixelFormat`: a ProRes profile,
// the decoder that reads VP8/VP9 transparency where it is written, and no copied claim of it.
void KeepPictureOptions(QStringList& args, const MediaFacts& facts, const QString& encoder, int pixelFormat);

// The times of a cut (ToolTimes.cpp).

// Adds to facts being probed from an open file where its pictures and sound end
// (`playEndMs`) and its start timecode.
void ReadCutTimes(const AVFormatContext* ctx, MediaFacts* facts);

} // namespace ZvTool
