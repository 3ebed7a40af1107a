/*
 * Turns a fixed set of libVLC C functions into function pointers looked up at run time. One list
 * of names drives both the pointer members and their lookup in Load(), which has to succeed before
 * a pointer is called.
 */
#pragma once

// libVLC loaded by hand for the benchmarks' bare anchors, so that nothing of ours stands
// between libVLC's clock and its decoder.

#include <dlfcn.h>

#include <vlc/vlc.h>

namespace Bench {

struct BareVlc
{
// A name added here gets its member and its lookup together; vlc/vlc.h must declare it, since the
// pointer's type is taken from there.
#define ZV_BARE_VLC_CALLS(X)                                                                     \
    X(libvlc_new)                                                                                \
    X(libvlc_release)                                                                            \
    X(libvlc_media_new_path)                                                                     \
    X(libvlc_media_release)                                                                      \
    X(libvlc_media_player_new_from_media)                                                        \
    X(libvlc_media_player_release)                                                               \
    X(libvlc_media_player_play)                                                                  \
    X(libvlc_media_player_stop)                                                                  \
    X(libvlc_media_player_event_manager)                                                         \
    X(libvlc_event_attach)                                                                       \
    X(libvlc_media_player_get_length)                                                            \
    X(libvlc_media_player_set_xwindow)                                                           \
    X(libvlc_video_set_callbacks)                                                                \
    X(libvlc_video_set_format_callbacks)
// decltype does not evaluate its operand, so the program needs no link to libVLC; the :: picks the
// global function over the member of the same name.
#define ZV_BARE_VLC_MEMBER(name) decltype(&::name) name = nullptr;
    ZV_BARE_VLC_CALLS(ZV_BARE_VLC_MEMBER)
#undef ZV_BARE_VLC_MEMBER

    // False when libvlc.so.5 cannot be loaded.
    bool Load()
    {
        // The handle is never closed, so the library stays mapped and the pointers stay valid.
        void* lib = dlopen("libvlc.so.5", RTLD_NOW);
        if (!lib)
            return false;
// A symbol that is not found leaves its pointer null without making Load() false.
#define ZV_BARE_VLC_LOAD(name) name = reinterpret_cast<decltype(&::name)>(dlsym(lib, #name));
        ZV_BARE_VLC_CALLS(ZV_BARE_VLC_LOAD)
#undef ZV_BARE_VLC_LOAD
        return true;
    }
#undef ZV_BARE_VLC_CALLS
};

} // namespace Bench
