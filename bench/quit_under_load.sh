#!/bin/sh
# Quit by SIGTERM while a file plays, on a loaded machine: how long from the signal to the end of
# the process, per run (the goal: about 1 s, 3 s at worst). Each run starts the real player with
# a fresh home folder on the file, lets it play a few seconds, sends SIGTERM and waits.
#
#   bench/quit_under_load.sh build/src/player/ZvPlayer media.mkv [engine 0|1] [runs] [busy loops]
#
# engine 0 is libVLC, 1 the FFmpeg-based engine. The load is that many busy loops (default: one
# per core), ended with the script. Run under an X server with a window manager, e.g.
#   xvfb-run -a -s "-screen 0 1920x1080x24" sh -c 'openbox & sleep 1; bench/quit_under_load.sh ...'
set -u
exe=$(readlink -f "$1")
media=$(readlink -f "$2")
engine=${3:-0}
runs=${4:-20}
loops=${5:-$(nproc)}

busy=""
i=0
while [ "$i" -lt "$loops" ]; do
    sh -c 'while :; do :; done' &
    busy="$busy $!"
    i=$((i + 1))
done
trap 'kill $busy 2>/dev/null' EXIT INT TERM

now_ms() { date +%s%3N; }

home=$(mktemp -d /tmp/zv-quit-XXXXXX)
mkdir -p "$home/tmp"
export HOME="$home" TMPDIR="$home/tmp" XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" \
    XDG_CACHE_HOME="$home/.cache" QT_QPA_PLATFORM=xcb ZV_AUDIO_OUTPUT=null ZV_VLC_AOUT=adummy

# a first start writes the stores; the engine is set beside them
"$exe" >/dev/null 2>&1 &
pid=$!
for _ in $(seq 100); do
    records=$(find "$home" -name record.ini 2>/dev/null | head -1)
    [ -n "$records" ] && break
    sleep 0.1
done
kill -TERM "$pid"; wait "$pid"
folder=$(dirname "$records")
printf '[Advanced]\ndll_index=%s\n' "$engine" >>"$folder/setting.ini"
printf '[General]\nnot_ask_default_again=true\n' >>"$folder/check.ini"

printf 'engine %s, %s busy loops, %s\n' "$engine" "$loops" "$(basename "$media")"
over=0
worst=0
all=""
r=1
while [ "$r" -le "$runs" ]; do
    "$exe" -- "$media" >/dev/null 2>&1 &
    pid=$!
    # playing for 3 s: from the log line of the file's open
    for _ in $(seq 300); do
        log=$(find "$home" -name 'player*.log' | head -1)
        [ -n "$log" ] && [ "$(grep -c 'play media file' "$log")" -ge "$r" ] && break
        sleep 0.1
    done
    sleep 3
    start=$(now_ms)
    kill -TERM "$pid"
    wait "$pid" 2>/dev/null
    rc=$?
    took=$(($(now_ms) - start))
    # where the time went, from the player's log: the signal handled, the window closed, the
    # app's exit, the process's end
    phases=$(grep -E 'quitting|app exit' "$log" | tail -3 | awk -v kill="$start" -v end=$((start + took)) '
        {split($2, t, ":"); cmd = "date -d \"" $1 " " $2 "\" +%s%3N"; cmd | getline ms; close(cmd);
         printf " +%d", ms - (NR == 1 ? kill : last); last = ms}
        END {printf " +%d", end - last}')
    printf 'run %2d: %5d ms (signal, window closed, app exit, end:%s ms)%s\n' "$r" "$took" "$phases" \
        "$([ "$rc" -ne 0 ] && echo " exit status $rc")"
    all="$all $took"
    [ "$took" -gt 3000 ] && over=$((over + 1))
    [ "$took" -gt "$worst" ] && worst=$took
    r=$((r + 1))
done
median=$(printf '%s\n' $all | sort -n | awk '{a[NR]=$1} END {print a[int((NR + 1) / 2)]}')
printf 'median %d ms, worst %d ms, %d of %d over 3 s\n' "$median" "$worst" "$over" "$runs"
rm -rf "$home"
