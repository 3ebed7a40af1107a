#pragma once

// Values of the libVLC 3 C API, under the names the player code uses.
namespace Vlc {

// libvlc_state_t
enum State {
    Idle = 0,
    Opening = 1,
    Buffering = 2,
    Playing = 3,
    Paused = 4,
    Stopped = 5,
    Ended = 6,
    Error = 7,
};

// libvlc_log_level, plus a level above every message
enum LogLevel {
    DebugLevel = 0,
    NoticeLevel = 2,
    WarningLevel = 3,
    ErrorLevel = 4,
    DisabledLevel = 5,
};

// Display aspect ratio of the video widget
enum Ratio {
    Original = 0,
    Ignore = 1,
    R_16_9 = 2,
    R_16_10 = 3,
    R_185_100 = 4,
    R_221_100 = 5,
    R_235_100 = 6,
    R_239_100 = 7,
    R_4_3 = 8,
    R_5_4 = 9,
    R_5_3 = 10,
    R_1_1 = 11,
};

// libvlc_audio_output_channel_t, and libVLC's stereo modes beyond it
enum AudioChannel {
    AudioChannelError = -1,
    Unset = 0, // the media's own channels, as many as it has
    Stereo = 1,
    RStereo = 2,
    Left = 3,
    Right = 4,
    Dolbys = 5,
    Mono = 7, // the channels mixed, the same in each
};

// libvlc_media_slave_type_t
enum SlaveType {
    SubtitleSlave = 0,
    AudioSlave = 1,
};

} // namespace Vlc
