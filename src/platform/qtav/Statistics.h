#pragma once

#include <QString>

namespace QtAV {

// Facts of the opened media, read from the container and its streams when the media is opened.
// Rates are in bits per second, sizes in pixels, times in milliseconds.
class Statistics
{
public:
    struct Common {
        bool available = false;   // the media has a stream of this kind that is played
        QString codec;            // short codec name, e.g. "h264"
        QString codec_long;       // descriptive codec name
        QString decoder;          // decoder in use: "FFmpeg" (software) or "VAAPI"
        int stream_index = -1;    // index in the container
        qint64 bit_rate = 0;      // bits per second; 0 when unknown
        qreal frame_rate = 0;     // frames per second (video only); 0 when unknown
        qint64 frames = 0;        // frame count from the container; 0 when unknown
        qint64 duration = 0;      // ms; 0 when unknown
    };
    struct VideoOnly {
        // The picture as shown: width and height after the display matrix's turn.
        int width = 0;
        int height = 0;
        // Counter-clockwise turn from the display matrix (0, 90, 180 or 270).
        int rotation = 0;
        QString pixel_format;
        qreal sample_aspect_ratio = 1.0;
    };
    struct AudioOnly {
        int channels = 0;
        int sample_rate = 0;
        QString sample_format;
        QString channel_layout;
    };

    void reset() { *this = Statistics(); }

    QString url;            // what was opened
    QString format;         // container short name, e.g. "mov,mp4,m4a,3gp,3g2,mj2"
    qint64 bit_rate = 0;    // of the whole container
    qint64 start_time = 0;  // container start in ms (positions are relative to it)
    qint64 duration = 0;    // ms; 0 when unknown
    qint64 file_size = 0;   // bytes; 0 when unknown
    Common video;
    Common audio;
    VideoOnly video_only;
    AudioOnly audio_only;
};

} // namespace QtAV
