/*
 * Links filters to a player or an output, and supplies default filter behaviour that leaves
 * pictures and sound as they are. installTo() and uninstall() pass the work to the host. For an
 * output, the list of filters and each filter's m_output pointer describe the same link from both
 * ends and have to change together.
 */
#include "Filter.h"

#include "AVPlayer.h"

extern "C" {
#include <libavutil/frame.h>
}

namespace QtAV {

Filter::Filter(QObject* parent)
    : QObject(parent)
{
}

Filter::~Filter()
{
    uninstall();
}

bool Filter::isEnabled() const
{
    return m_enabled.load();
}

void Filter::setEnabled(bool enabled)
{
    // The exchange yields the old value in the same atomic step, so setting the same state again
    // emits nothing.
    if (m_enabled.exchange(enabled) != enabled)
        emit enabledChanged(enabled);
}

bool Filter::installTo(AVPlayer* player, int index)
{
    if (auto* af = qobject_cast<AudioFilter*>(this))
        return player && player->installFilter(af, index);
    auto* vf = qobject_cast<VideoFilter*>(this);
    if (!player || !vf)
        return false;
    return player->installFilter(vf, index);
}

bool Filter::installTo(AVOutput* output, int index)
{
    if (!output)
        return false;
    return output->installFilter(this, index);
}

bool Filter::uninstall()
{
    bool removed = false;
    if (m_player) {
        // the player holds its filter lock while the decoding thread runs a filter, so this
        // waits for a picture in progress
        AVPlayer* player = m_player;
        if (auto* af = qobject_cast<AudioFilter*>(this))
            removed = player->uninstallFilter(af);
        else
            removed = player->uninstallFilter(static_cast<VideoFilter*>(this));
        m_player = nullptr;
    }
    if (m_output) {
        // The call stands left of the || so that it runs even when the player has already reported
        // a removal.
        removed = m_output->uninstallFilter(this) || removed;
        m_output = nullptr;
    }
    return removed;
}

VideoFilter::VideoFilter(QObject* parent)
    : Filter(parent)
{
}

void VideoFilter::process(VideoFrame&)
{
}

void VideoFilter::paint(QPainter&, const QRect&, const VideoFrame&)
{
}

AudioFilter::AudioFilter(QObject* parent)
    : Filter(parent)
{
}

QList<AudioFilter::FramePtr> AudioFilter::process(const AVFrame* frame)
{
    QList<FramePtr> out;
    // The clone refers to the same sample buffers instead of copying them when the frame is
    // reference-counted; if it fails, the list comes back empty.
    if (AVFrame* copy = av_frame_clone(frame))
        out << FramePtr(copy, [](AVFrame* f) { av_frame_free(&f); });
    return out;
}

double AudioFilter::tempo() const
{
    return 1.0;
}

double AudioFilter::madeTempo() const
{
    // A subclass that overrides only tempo() reports the same value here.
    return tempo();
}

double AudioFilter::madeLead() const
{
    return 0.0;
}

void AudioFilter::reset()
{
}

AVOutput::AVOutput() = default;

AVOutput::~AVOutput()
{
    // The filters outlive the output, so their pointers are cleared lest a later uninstall() call
    // into a destroyed object.
    for (Filter* f : m_filters)
        f->m_output = nullptr;
    m_filters.clear();
}

bool AVOutput::installFilter(Filter* filter, int index)
{
    if (!filter)
        return false;
    // A filter held elsewhere is released first; one already here is merely moved.
    if (filter->m_output != this || filter->m_player)
        filter->uninstall();
    // Removal comes before the index is limited, since it shortens the list: moving A in [A, B, C]
    // to index 3 limits it to 2 and gives [B, C, A]. A negative index means the front.
    m_filters.removeAll(filter);
    const int at = index < 0 ? 0 : qMin(index, int(m_filters.size()));
    m_filters.insert(at, filter);
    filter->m_output = this;
    return true;
}

bool AVOutput::uninstallFilter(Filter* filter)
{
    const bool removed = m_filters.removeAll(filter) > 0;
    if (removed && filter->m_output == this)
        filter->m_output = nullptr;
    return removed;
}

} // namespace QtAV
