/*
 * Maps a level name to FFmpeg's process-wide log level, and makes the status and error enums known
 * to Qt's meta-type system.
 */
#include "QtAV_Global.h"

#include "AVError.h"

extern "C" {
#include <libavutil/log.h>
}

namespace QtAV {

const VideoRendererId VideoRendererId_Widget = 1;
const VideoRendererId VideoRendererId_OpenGLWidget = 2;
const VideoRendererId VideoRendererId_GLWidget2 = 3;

void setFFmpegLogLevel(const QByteArray& level)
{
    static const struct {
        const char* name;
        int value;
    } levels[] = {
        {"quiet", AV_LOG_QUIET}, {"panic", AV_LOG_PANIC},     {"fatal", AV_LOG_FATAL},
        {"error", AV_LOG_ERROR}, {"warning", AV_LOG_WARNING}, {"info", AV_LOG_INFO},
        {"verbose", AV_LOG_VERBOSE}, {"debug", AV_LOG_DEBUG}, {"trace", AV_LOG_TRACE},
    };
    // " Debug " is matched as "debug"; an empty name matches no row.
    const QByteArray wanted = level.trimmed().toLower();
    for (const auto& l : levels) {
        if (wanted == l.name) {
            av_log_set_level(l.value);
            return;
        }
    }
}

void registerMetaTypes()
{
    // The static's initialiser runs once, even when several threads call at the same time.
    static const bool done = [] {
        // Queued connections look a type up by its spelling in the signal, so the bare name is
        // registered too.
        qRegisterMetaType<QtAV::MediaStatus>("QtAV::MediaStatus");
        qRegisterMetaType<QtAV::MediaStatus>("MediaStatus");
        qRegisterMetaType<QtAV::AVError>("QtAV::AVError");
        qRegisterMetaType<QtAV::AVError>("AVError");
        return true;
    }();
    Q_UNUSED(done);
}

} // namespace QtAV
