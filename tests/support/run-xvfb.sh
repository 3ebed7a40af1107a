#!/usr/bin/env bash
# Runs one test program inside a virtual X server with a window manager.
# Usage: run-xvfb.sh <program> [args...]
set -u
if [ -z "${ZV_IN_XVFB:-}" ]; then
  export ZV_IN_XVFB=1
  exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" "$0" "$@"
fi
openbox >/dev/null 2>&1 &
wm=$!
# Windows shown before the window manager has claimed the screen are taken over by it part way
# through a test (focus and pop-ups change under the test's feet): wait for its claim, up to 30 s.
for _ in $(seq 600); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  kill -0 "$wm" 2>/dev/null || break
  sleep 0.05
done
"$@"
rc=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit $rc
