#pragma once

// Internal to the player: the filters a player shares with the threads of its session.

#include <QList>

#include <atomic>
#include <mutex>

namespace QtAV {

class AudioFilter;
class VideoFilter;

// Frame filters shared between the player (GUI thread) and the decoding thread.
struct FilterChain {
    std::mutex mutex;
    QList<VideoFilter*> filters;
};

// Audio filters shared between the player (GUI thread) and the audio decoding thread, with the
// player's choice of how speed reaches the sound.
struct AudioFilterChain {
    std::mutex mutex;
    QList<AudioFilter*> filters;
    // true: the sound keeps its rate and pitch at any speed (a tempo filter does the rest);
    // false: the sound is resampled to the speed
    std::atomic<bool> speedWithFilter{false};
};

} // namespace QtAV
