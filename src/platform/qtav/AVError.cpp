/*
 * Turns a failure into readable text: a fixed sentence for its kind, then the detail and FFmpeg's
 * own reason where present. string() builds on ffmpegErrorString(), which asks libavutil for the
 * wording.
 */
#include "AVError.h"

extern "C" {
#include <libavutil/error.h>
}

namespace QtAV {

AVError::AVError()
    : m_code(NoError)
    , m_ffmpegError(0)
{
}

AVError::AVError(ErrorCode code, int ffmpegError, const QString& detail)
    : m_code(code)
    , m_ffmpegError(ffmpegError)
    , m_detail(detail)
{
}

QString AVError::ffmpegErrorString() const
{
    // Zero stands for no FFmpeg code; the empty result makes string() leave out the bracketed
    // part.
    if (m_ffmpegError == 0)
        return QString();
    char buf[AV_ERROR_MAX_STRING_SIZE] = {0};
    av_strerror(m_ffmpegError, buf, sizeof(buf));
    return QString::fromUtf8(buf);
}

QString AVError::string() const
{
    QString text;
    switch (m_code) {
    case NoError: text = QStringLiteral("No error"); break;
    case OpenError: text = QStringLiteral("Failed to open the media"); break;
    case FormatError: text = QStringLiteral("Failed to read the stream information"); break;
    case NoStreamError: text = QStringLiteral("No playable stream"); break;
    case OpenCodecError: text = QStringLiteral("Failed to open a decoder"); break;
    case ReadError: text = QStringLiteral("Failed to read the media"); break;
    case DecodeError: text = QStringLiteral("Failed to decode"); break;
    case NetworkError: text = QStringLiteral("Network failure"); break;
    case TimeoutError: text = QStringLiteral("The server did not answer in time"); break;
    case UnknownError: text = QStringLiteral("Unknown error"); break;
    }
    // OpenError with detail "a.mkv" and AVERROR(ENOENT) reads "Failed to open the media: a.mkv (No
    // such file or directory)".
    if (!m_detail.isEmpty())
        text += QStringLiteral(": ") + m_detail;
    const QString ff = ffmpegErrorString();
    if (!ff.isEmpty())
        text += QStringLiteral(" (") + ff + QLatin1Char(')');
    return text;
}

} // namespace QtAV
