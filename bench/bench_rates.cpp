// Seeks at speeds other than normal through bare libVLC: a 30 s 640x360 H.264 + AAC film with a
// key frame every 10 s, a seek from 3 s to 6 s (150 pictures past its key frame), playing or
// paused, at 0.5x to 2x. Each picture handed over after the seek is matched against the frames
// the ffmpeg program decodes; per case the time to the first picture of the place and the
// number of broken pictures (matching no frame: decoded without the ones they refer to). Three
// ways are compared, each with libVLC's file caching at 100 ms (the engine's) and at 300 ms
// (libVLC's own):
//   plain     the rate set, then the seek
//   back      the seek at normal speed, the rate set again with the first picture after libVLC
//             reports the seek buffered
//   played    the seek at normal speed, the rate set again once libVLC's time is 400 ms past the
//             place (the engine's way; a paused seek plays first)
// Usage: bench_rates [rounds]
// The audio output is libVLC's silent one unless ZV_VLC_AOUT names another.

#include "BenchUtil.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QString>

#include <vlc/vlc.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWidth = 640;
constexpr int kHeight = 360;
constexpr int kFrom = 3000;
constexpr int kTo = 6000;
constexpr int kWatchMs = 3000;

struct Picture
{
    double ms;
    std::vector<uint8_t> luma;
};

// The memory output: luma planes of the pictures handed over after the seek.
struct Output
{
    std::mutex mutex;
    std::vector<uint8_t> buffer = std::vector<uint8_t>(kWidth * kHeight * 3 / 2 + 64);
    std::vector<Picture> pictures;
    bool recording = false;
    Clock::time_point start;
    std::atomic<bool> buffered{false};
    std::atomic<int> afterBuffered{0};

    static unsigned Format(void** opaque, char* chroma, unsigned* w, unsigned* h, unsigned* pitches, unsigned* lines)
    {
        (void)opaque;
        std::memcpy(chroma, "I420", 4);
        *w = kWidth;
        *h = kHeight;
        pitches[0] = kWidth;
        lines[0] = kHeight;
        pitches[1] = pitches[2] = kWidth / 2;
        lines[1] = lines[2] = kHeight / 2;
        return 1;
    }
    static void* Lock(void* opaque, void** planes)
    {
        auto* self = static_cast<Output*>(opaque);
        planes[0] = self->buffer.data();
        planes[1] = self->buffer.data() + kWidth * kHeight;
        planes[2] = self->buffer.data() + kWidth * kHeight * 5 / 4;
        return nullptr;
    }
    static void Display(void* opaque, void*)
    {
        auto* self = static_cast<Output*>(opaque);
        std::lock_guard<std::mutex> lock(self->mutex);
        if (self->buffered)
            ++self->afterBuffered;
        if (!self->recording)
            return;
        if (!self->pictures.empty()
            && std::memcmp(self->pictures.back().luma.data(), self->buffer.data(), kWidth * kHeight) == 0)
            return; // handed over again while paused
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - self->start).count();
        self->pictures.push_back({ms, std::vector<uint8_t>(self->buffer.begin(), self->buffer.begin() + kWidth * kHeight)});
    }
    static void Event(const libvlc_event_t* e, void* opaque)
    {
        auto* self = static_cast<Output*>(opaque);
        if (e->u.media_player_buffering.new_cache >= 100.0f && self->recording)
            self->buffered = true;
    }
};

struct Result
{
    double placeMs = -1; // to the first picture of the place
    int broken = 0;
};

// The luma planes of the film's frames, from its start to past the watched span.
std::vector<std::vector<uint8_t>> ReferenceLuma(const QString& clip, int frames)
{
    QByteArray raw;
    ZvTest::Run(QStringLiteral("ffmpeg"),
                {"-hide_banner", "-loglevel", "error", "-nostdin", "-i", clip, "-frames:v", QString::number(frames),
                 "-f", "rawvideo", "-pix_fmt", "yuv420p", "-"},
                &raw);
    std::vector<std::vector<uint8_t>> refs;
    const int bytes = kWidth * kHeight * 3 / 2;
    for (int i = 0; (i + 1) * bytes <= raw.size(); ++i)
        refs.emplace_back(raw.constData() + i * bytes, raw.constData() + i * bytes + kWidth * kHeight);
    return refs;
}

Result RunCase(const QString& clip, const std::vector<std::vector<uint8_t>>& refs, int caching, float rate,
               bool paused, const std::string& way)
{
    const std::string cachingArg = "--file-caching=" + std::to_string(caching);
    const QByteArray aout = "--aout=" + (qEnvironmentVariableIsEmpty("ZV_VLC_AOUT") ? QByteArray("adummy")
                                                                                   : qgetenv("ZV_VLC_AOUT"));
    const char* args[] = {"--intf=dummy", "--no-video-title-show", "--no-osd", "--verbose=-1", aout.constData(),
                          cachingArg.c_str()};
    libvlc_instance_t* instance = libvlc_new(int(sizeof(args) / sizeof(args[0])), args);
    libvlc_media_t* media = libvlc_media_new_path(instance, clip.toLocal8Bit().constData());
    libvlc_media_player_t* player = libvlc_media_player_new_from_media(media);
    Output out;
    libvlc_video_set_callbacks(player, &Output::Lock, nullptr, &Output::Display, &out);
    libvlc_video_set_format_callbacks(player, &Output::Format, nullptr);
    libvlc_event_attach(libvlc_media_player_event_manager(player), libvlc_MediaPlayerBuffering, &Output::Event, &out);
    libvlc_media_player_play(player);
    libvlc_media_player_set_rate(player, rate);
    auto sleep = [] { std::this_thread::sleep_for(std::chrono::milliseconds(5)); };
    while (libvlc_media_player_get_time(player) < kFrom)
        sleep();
    if (paused) {
        libvlc_media_player_set_pause(player, 1);
        while (libvlc_media_player_get_state(player) != libvlc_Paused)
            sleep();
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    {
        std::lock_guard<std::mutex> lock(out.mutex);
        out.recording = true;
        out.start = Clock::now();
    }
    const bool held = way != "plain";
    if (held)
        libvlc_media_player_set_rate(player, 1.0f);
    libvlc_media_player_set_time(player, kTo);
    bool back = !held;
    bool played = false;
    for (;;) {
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - out.start).count();
        if (ms > kWatchMs)
            break;
        if (!back && way == "back" && out.afterBuffered > 0) {
            libvlc_media_player_set_rate(player, rate);
            back = true;
        }
        if (!back && way == "played") {
            if (paused && !played && ms > 1000) { // a paused seek: playing goes on a second later
                libvlc_media_player_set_pause(player, 0);
                played = true;
            }
            if ((!paused || played) && libvlc_media_player_get_state(player) == libvlc_Playing
                && libvlc_media_player_get_time(player) >= kTo + 400) {
                libvlc_media_player_set_rate(player, rate);
                back = true;
            }
        }
        sleep();
    }
    libvlc_media_player_stop(player);
    libvlc_media_player_release(player);
    libvlc_media_release(media);
    libvlc_release(instance);

    Result result;
    const int place = kTo / 40;
    for (const Picture& p : out.pictures) {
        double best = 1e9;
        int frame = -1;
        for (size_t i = 0; i < refs.size(); ++i) {
            long long sum = 0;
            int n = 0;
            for (int k = 0; k < kWidth * kHeight; k += 31, ++n)
                sum += std::abs(int(p.luma[size_t(k)]) - int(refs[i][size_t(k)]));
            const double d = double(sum) / n;
            if (d < best) {
                best = d;
                frame = int(i);
            }
        }
        if (best >= 6.0)
            ++result.broken;
        else if (result.placeMs < 0 && frame >= place - 1 && frame <= place + 25)
            result.placeMs = p.ms;
    }
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    ZvTest::PrepareEnvironment();
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? qMax(1, atoi(argv[1])) : 1;
    const QString clip = ZvTest::MakeFixture(
        QStringLiteral("bench_rates_gop10s_640x360.mkv"),
        {"-f", "lavfi", "-i", "testsrc2=size=640x360:rate=25:duration=30", "-f", "lavfi", "-i",
         "sine=frequency=440:duration=30", "-c:v", "libx264", "-preset", "ultrafast", "-g", "250", "-keyint_min",
         "250", "-sc_threshold", "0", "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest"});
    if (clip.isEmpty()) {
        std::printf("could not make the film\n");
        return 1;
    }
    const auto refs = ReferenceLuma(clip, 400);
    std::printf("seek %d -> %d ms, key frames every 10 s; place: ms to the place's picture (-: none in %d ms), "
                "broken: pictures matching no frame\n",
                kFrom, kTo, kWatchMs);
    for (const char* way : {"plain", "back", "played"}) {
        for (int caching : {100, 300}) {
            for (bool paused : {false, true}) {
                std::printf("%-6s caching %3d %-7s", way, caching, paused ? "paused" : "playing");
                for (float rate : {0.5f, 0.75f, 1.25f, 1.5f, 2.0f}) {
                    std::vector<double> place;
                    int broken = 0;
                    for (int r = 0; r < rounds; ++r) {
                        const Result res = RunCase(clip, refs, caching, rate, paused, way);
                        place.push_back(res.placeMs);
                        broken += res.broken;
                    }
                    const double median = Bench::Median(place);
                    std::printf("  %.2fx %6s/%3d", double(rate),
                                median < 0 ? "-" : qPrintable(QString::number(median, 'f', 0)), broken);
                    std::fflush(stdout);
                }
                std::printf("\n");
            }
        }
    }
    return 0;
}
