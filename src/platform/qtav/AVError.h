#pragma once

#include "QtAV_Global.h"

#include <QMetaType>
#include <QString>

namespace QtAV {

// A failure reported by the player: what went wrong, FFmpeg's code when it came from FFmpeg,
// and a readable text.
class AVError
{
public:
    enum ErrorCode {
        NoError = 0,
        OpenError,        // the input could not be opened (missing file, refused, time-out)
        FormatError,      // the stream facts could not be read
        NoStreamError,    // nothing playable in the input
        OpenCodecError,   // no decoder could be opened
        ReadError,        // reading failed while playing
        DecodeError,
        NetworkError,
        TimeoutError,     // the server did not answer in time
        UnknownError,
    };

    AVError();
    explicit AVError(ErrorCode code, int ffmpegError = 0, const QString& detail = QString());

    ErrorCode error() const { return m_code; }
    int ffmpegErrorCode() const { return m_ffmpegError; }
    QString ffmpegErrorString() const;
    // The readable description: the kind of failure, and FFmpeg's reason when there is one.
    QString string() const;

private:
    ErrorCode m_code;
    int m_ffmpegError;
    QString m_detail;
};

} // namespace QtAV

Q_DECLARE_METATYPE(QtAV::AVError)
