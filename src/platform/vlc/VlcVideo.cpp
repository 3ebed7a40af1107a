#include "VlcVideo.h"
#include "VlcHandles.h"

#include "VlcMedia.h"
#include "VlcMediaPlayer.h"
#include "VlcPrivate.h"
#include "VlcVideoDelegate.h"
#include "VlcVideoSink.h"

#include <QFile>

#include <dlfcn.h>
#include <QFileInfo>
#include <QImage>
#include <QBuffer>
#include <QDir>

#include <cmath>

#include <vlc/vlc.h>

namespace {

// The video track of the current media that is selected, else the first one.
bool VideoTrack(libvlc_media_player_t* player, unsigned* width, unsigned* height,
                unsigned* sarNum, unsigned* sarDen, bool* sideways = nullptr)
{
    const VlcMediaRef media(libvlc_media_player_get_media(player));
    if (!media)
        return false;
    const int selected = libvlc_video_get_track(player);
    const VlcMediaTracks tracks(media.get());
    const unsigned count = tracks.count();
    bool found = false;
    for (unsigned i = 0; i < count; ++i) {
        const libvlc_media_track_t* t = tracks[i];
        if (t->i_type != libvlc_track_video || t->video->i_width == 0 || t->video->i_height == 0)
            continue;
        if (found && t->i_id != selected)
            continue;
        *width = t->video->i_width;
        *height = t->video->i_height;
        *sarNum = t->video->i_sar_num;
        *sarDen = t->video->i_sar_den;
        if (sideways)
            *sideways = t->video->i_orientation >= libvlc_video_orient_left_top;
        found = true;
    }
    return found;
}

} // namespace

VlcVideo::VlcVideo(VlcMediaPlayer* player)
    : m_player(player)
{
}

int VlcVideo::trackCount() const
{
    return m_player->core() ? qMax(0, libvlc_video_get_track_count(m_player->core())) : 0;
}

QSize VlcVideo::size() const
{
    libvlc_media_player_t* core = m_player->core();
    if (!core)
        return QSize();
    // libVLC turns the pictures upright by the stream's display matrix, but reports the sizes
    // as stored: a picture turned a quarter swaps them.
    unsigned w = 0, h = 0, num = 0, den = 0;
    bool sideways = false;
    const bool track = VideoTrack(core, &w, &h, &num, &den, &sideways);
    QSize size;
    if (libvlc_video_get_size(core, 0, &w, &h) == 0 && w > 0 && h > 0)
        size = QSize(int(w), int(h));
    else if (track)
        size = QSize(int(w), int(h));
    return sideways ? size.transposed() : size;
}

double VlcVideo::displayAspect() const
{
    libvlc_media_player_t* core = m_player->core();
    if (!core)
        return 0.0;
    unsigned w = 0, h = 0, num = 0, den = 0;
    bool sideways = false;
    if (!VideoTrack(core, &w, &h, &num, &den, &sideways)) {
        const QSize s = size();
        return s.isEmpty() ? 0.0 : double(s.width()) / s.height();
    }
    const double sar = (num > 0 && den > 0) ? double(num) / den : 1.0;
    const double aspect = double(w) * sar / h;
    return sideways ? 1.0 / aspect : aspect;
}

void VlcVideo::setAspectRatio(const Vlc::Ratio& ratio)
{
    m_player->wakeVideo();
    m_ratio = ratio;
    if (VlcVideoDelegate* widget = m_player->videoWidget())
        widget->setAspectRatio(ratio);
}

Vlc::Ratio VlcVideo::aspectRatio() const
{
    return m_ratio;
}

bool VlcVideo::setSubtitleFile(const QString& path)
{
    m_player->wakeVideo();
    libvlc_media_player_t* core = m_player->core();
    if (!core || path.isEmpty())
        return false;
    int known = -1;
    {
        QMutexLocker lock(&m_mutex);
        known = m_slaveTracks.value(path, -1);
    }
    if (known >= 0 && subtitles().contains(known)) {
        libvlc_video_set_spu(core, known);
        return true;
    }
    // A file attached to the media before it started is selected by libVLC at the start.
    VlcMedia* media = m_player->currentMedia();
    if (known < 0 && media && media->slaves().contains(path)) {
        const int current = libvlc_video_get_spu(core);
        QMutexLocker lock(&m_mutex);
        if (current >= 0 && !m_slaveTracks.values().contains(current)) {
            m_slaveTracks.insert(path, current);
            return true;
        }
    }
    {
        QMutexLocker lock(&m_mutex);
        m_waitingSlaves.append(path);
    }
    const QByteArray uri = VlcLocationUri(path);
    if (libvlc_media_player_add_slave(core, libvlc_media_slave_type_subtitle, uri.constData(), true)
        != 0) {
        QMutexLocker lock(&m_mutex);
        m_waitingSlaves.removeOne(path);
        return false;
    }
    return true;
}

void VlcVideo::setSubtitle(int id)
{
    m_player->wakeVideo();
    if (m_player->core())
        libvlc_video_set_spu(m_player->core(), id);
}

int VlcVideo::subtitle() const
{
    return m_player->core() ? libvlc_video_get_spu(m_player->core()) : -1;
}

QMap<int, QString> VlcVideo::subtitles() const
{
    QMap<int, QString> map;
    if (!m_player->core())
        return map;
    const VlcTrackDescriptions list(libvlc_video_get_spu_description(m_player->core()));
    for (const libvlc_track_description_t* t = list.get(); t; t = t->p_next)
        map.insert(t->i_id, QString::fromUtf8(t->psz_name));
    return map;
}

void VlcVideo::setSubtitleDelay(qint64 microseconds)
{
    m_player->wakeVideo();
    if (m_player->core())
        libvlc_video_set_spu_delay(m_player->core(), microseconds);
}

namespace {

// libVLC's public calls cannot move subtitles; its core's object variables can. The core library
// is loaded with libVLC; its calls are looked up there (3.x signatures).
union CoreValue
{
    int64_t i_int;
    void* p_address;
};
struct CoreList
{
    int i_type;
    int i_count;
    CoreValue* p_values;
};
constexpr int kVarInteger = 0x0030;
constexpr int kVarDoInherit = 0x8000;
constexpr char kSubMargin[] = "sub-margin";

struct CoreCalls
{
    int (*create)(void*, const char*, int) = nullptr;
    int (*type)(void*, const char*) = nullptr;
    int (*set)(void*, const char*, int, CoreValue) = nullptr;
    CoreList* (*children)(void*) = nullptr;
    void (*release)(CoreList*) = nullptr;

    CoreCalls()
    {
        create = reinterpret_cast<decltype(create)>(dlsym(RTLD_DEFAULT, "var_Create"));
        type = reinterpret_cast<decltype(type)>(dlsym(RTLD_DEFAULT, "var_Type"));
        set = reinterpret_cast<decltype(set)>(dlsym(RTLD_DEFAULT, "var_SetChecked"));
        children = reinterpret_cast<decltype(children)>(dlsym(RTLD_DEFAULT, "vlc_list_children"));
        release = reinterpret_cast<decltype(release)>(dlsym(RTLD_DEFAULT, "vlc_list_release"));
    }
    bool ok() const { return create && type && set && children && release; }
};

const CoreCalls& Core()
{
    static const CoreCalls calls;
    return calls;
}

// Sets the margin on the objects below the player that have it (its video outputs).
void SetMarginBelow(void* object, CoreValue value, int depth)
{
    const CoreCalls& core = Core();
    CoreList* list = core.children(object);
    if (!list)
        return;
    for (int i = 0; i < list->i_count; ++i) {
        void* child = list->p_values[i].p_address;
        if (!child)
            continue;
        if (core.type(child, kSubMargin) != 0)
            core.set(child, kSubMargin, kVarInteger, value);
        else if (depth > 0)
            SetMarginBelow(child, value, depth - 1);
    }
    core.release(list);
}

} // namespace

bool VlcVideo::setSubtitleMargin(int pixels)
{
    m_player->wakeVideo();
    libvlc_media_player_t* player = m_player->core();
    const CoreCalls& core = Core();
    if (!player || !core.ok())
        return false;
    // A libVLC player is a core object: what is set on it, the video outputs made later inherit.
    void* object = player;
    if (core.type(object, kSubMargin) == 0)
        core.create(object, kSubMargin, kVarInteger | kVarDoInherit);
    CoreValue value;
    value.i_int = qMax(0, pixels);
    if (core.set(object, kSubMargin, kVarInteger, value) != 0)
        return false;
    SetMarginBelow(object, value, 2);
    return true;
}

qint64 VlcVideo::subtitleDelay() const
{
    return m_player->core() ? libvlc_video_get_spu_delay(m_player->core()) : 0;
}

bool VlcVideo::takeSnapshot(const QString& path) const
{
    m_player->wakeVideo();
    const QString format = QFileInfo(path).suffix().toLower();
    const std::shared_ptr<VlcVideoSink> sink = m_player->videoSink();
    if (!m_player->core() || format.isEmpty() || !sink)
        return false;
    // The newest picture as shown: upright (libVLC turned it), with square pixels at the source's
    // height. The size is the source's as libVLC decodes it, not that of the pictures handed to
    // the sink: where the media states no picture size (MPEG-TS), those come at the size libVLC
    // offers, its decoder's padded one (640x386 for 640x360).
    QSize size = this->size();
    if (size.isEmpty())
        size = sink->frameSize();
    const double aspect = displayAspect();
    if (!size.isEmpty() && aspect > 0)
        size.setWidth(qMax(1, int(std::lround(size.height() * aspect))));
    const QImage image = sink->grab(size);
    if (image.isNull())
        return false;
    QByteArray data;
    {
        QBuffer buffer(&data);
        if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, format.toLatin1().constData(), 100))
            return false;
    }
    // The name is claimed by creating the file (never by a test before it), so neither a
    // user's own file nor an earlier snapshot of the same instant is ever replaced; a file
    // that could not be written whole is removed.
    const QFileInfo wanted(path);
    const QString stem = wanted.completeBaseName();
    QString target = path;
    for (int n = 1; n < 10000; ++n) {
        QFile file(target);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            const bool written = file.write(data) == data.size() && file.flush();
            file.close();
            if (!written || file.error() != QFileDevice::NoError) {
                file.remove();
                return false;
            }
            emit m_player->snapshotTaken(target);
            return true;
        }
        if (!QFileInfo::exists(target) && !QFileInfo(target).isSymLink())
            return false; // not taken, just not writable
        target = wanted.dir().filePath(QStringLiteral("%1_%2.%3").arg(stem).arg(n).arg(wanted.suffix()));
    }
    return false;
}

void VlcVideo::setAdjustEnable(int enable)
{
    m_adjustEnabled = enable != 0;
    applyAdjust();
}

void VlcVideo::setAdjustBrightness(float value)
{
    m_brightness = value;
    applyAdjust();
}

void VlcVideo::setAdjustContrast(float value)
{
    m_contrast = value;
    applyAdjust();
}

void VlcVideo::setAdjustHue(float value)
{
    m_hue = value;
    applyAdjust();
}

void VlcVideo::setAdjustSaturation(float value)
{
    m_saturation = value;
    applyAdjust();
}

float VlcVideo::adjustBrightness() const
{
    return m_brightness;
}

float VlcVideo::adjustContrast() const
{
    return m_contrast;
}

float VlcVideo::adjustHue() const
{
    return m_hue;
}

float VlcVideo::adjustSaturation() const
{
    return m_saturation;
}

// The adjust filter costs a pass over every picture (and a format negotiation when it is put
// in), so it only runs while it changes something.
void VlcVideo::applyAdjust()
{
    m_player->wakeVideo();
    libvlc_media_player_t* core = m_player->core();
    if (!core)
        return;
    const bool neutral = qFuzzyCompare(m_brightness, 1.0f) && qFuzzyCompare(m_contrast, 1.0f)
                         && qFuzzyIsNull(m_hue) && qFuzzyCompare(m_saturation, 1.0f);
    const bool active = m_adjustEnabled && !neutral;
    libvlc_video_set_adjust_float(core, libvlc_adjust_Brightness, m_brightness);
    libvlc_video_set_adjust_float(core, libvlc_adjust_Contrast, m_contrast);
    libvlc_video_set_adjust_float(core, libvlc_adjust_Hue, m_hue);
    libvlc_video_set_adjust_float(core, libvlc_adjust_Saturation, m_saturation);
    if (active != m_adjustActive) {
        m_adjustActive = active;
        libvlc_video_set_adjust_int(core, libvlc_adjust_Enable, active ? 1 : 0);
    }
}

// While a media starts, libVLC sets up its video output several times (trying the hardware
// picture formats first) and drops the filters it cannot fit to a passing format; the adjust
// filter is therefore put in again once an output is there. libVLC also holds an output aside
// while it sets it up: the filter put in or chosen meanwhile reaches libVLC's player but not
// that output, which then comes up without it (for the whole media, on a crowded processor).
// Once the output's first picture has come, the output is reachable and set up for good, and
// the filter is put in once more.
void VlcVideo::putAdjustAgain()
{
    m_player->wakeVideo();
    libvlc_media_player_t* core = m_player->core();
    if (!core || !m_adjustActive)
        return;
    libvlc_video_set_adjust_int(core, libvlc_adjust_Enable, 0);
    libvlc_video_set_adjust_int(core, libvlc_adjust_Enable, 1);
}

void VlcVideo::playerReplaced()
{
    m_adjustActive = false;
    applyAdjust();
}

void VlcVideo::mediaOpened()
{
    QMutexLocker lock(&m_mutex);
    m_slaveTracks.clear();
    m_waitingSlaves.clear();
}

void VlcVideo::subtitleTrackAdded(int id)
{
    QMutexLocker lock(&m_mutex);
    if (!m_waitingSlaves.isEmpty())
        m_slaveTracks.insert(m_waitingSlaves.takeFirst(), id);
}
