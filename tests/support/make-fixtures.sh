#!/usr/bin/env bash
# Generates the small media files the tests play. Usage: make-fixtures.sh <folder>
set -euo pipefail
out="$1"
mkdir -p "$out" "$out/sub"
ff() { ffmpeg -hide_banner -loglevel error -nostdin -y "$@"; }

# 3 s, 320x240, 50 fps (150 frames), H.264 + AAC
ff -f lavfi -i testsrc=size=320x240:rate=50:duration=3 -f lavfi -i sine=frequency=440:duration=3 \
   -c:v libx264 -preset ultrafast -pix_fmt yuv420p -g 25 -c:a aac -b:a 64k -shortest "$out/clip.mp4"
# audio only
ff -f lavfi -i sine=frequency=660:duration=3 -c:a libmp3lame -b:a 96k "$out/audio.mp3"
ff -f lavfi -i sine=frequency=550:duration=2 -c:a pcm_s16le "$out/audio.wav"
# video only, 2 s
ff -f lavfi -i testsrc=size=320x240:rate=25:duration=2 -c:v libx264 -preset ultrafast -pix_fmt yuv420p "$out/video_only.mp4"
# 1920x1080, 2 s, with sound
ff -f lavfi -i testsrc=size=1920x1080:rate=25:duration=2 -f lavfi -i sine=frequency=440:duration=2 \
   -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac -b:a 64k -shortest "$out/hd.mp4"
# 60 frames only
ff -f lavfi -i testsrc=size=320x240:rate=30:duration=2 -c:v libx264 -preset ultrafast -pix_fmt yuv420p "$out/short60.mp4"
# two audio streams
ff -f lavfi -i testsrc=size=320x240:rate=25:duration=3 -f lavfi -i sine=frequency=440:duration=3 \
   -f lavfi -i sine=frequency=880:duration=3 -map 0:v -map 1:a -map 2:a \
   -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac -b:a 64k \
   -metadata:s:a:0 title=First -metadata:s:a:0 language=eng \
   -metadata:s:a:1 title=Second -metadata:s:a:1 language=fra -shortest "$out/two_audio.mkv"
# mp3 with cover art
ff -f lavfi -i sine=frequency=440:duration=2 -f lavfi -i color=c=red:size=200x200:duration=1 \
   -map 0:a -map 1:v -frames:v 1 -c:a libmp3lame -c:v mjpeg -disposition:v attached_pic \
   -id3v2_version 3 "$out/cover.mp3"
# truncated and garbage files
head -c 4096 "$out/clip.mp4" > "$out/truncated.mp4"
head -c 65536 /dev/urandom > "$out/corrupt.mp4"
# a clip with subtitles beside it
cp "$out/clip.mp4" "$out/sub/clip.mp4"
cat > "$out/sub/clip.srt" <<'SRT'
1
00:00:00,000 --> 00:00:02,500
Hello subtitles

SRT
cat > "$out/sub/clip.ass" <<'ASS'
[Script Info]
ScriptType: v4.00+
PlayResX: 320
PlayResY: 240

[V4+ Styles]
Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, Encoding
Style: Default,DejaVu Sans,28,&H0000FFFF,&H000000FF,&H00000000,&H00000000,0,0,0,0,100,100,0,0,1,2,0,2,10,10,10,1

[Events]
Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text
Dialogue: 0,0:00:00.00,0:00:02.50,Default,,0,0,0,,Hello ASS
ASS
touch "$out/.stamp"
