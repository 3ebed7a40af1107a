#!/usr/bin/env bash
# Runs one test program inside a virtual X server with a window manager.
# Usage: run-xvfb.sh <program> [args...]
set -u
if [ -z "${ZV_IN_XVFB:-}" ]; then
  export ZV_IN_XVFB=1
  exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" "$0" "$@"
fi
# Windows shown before the window manager has claimed the screen are taken over by it part way
# through a test (focus and pop-ups change under the test's feet): wait for its claim, up to 30 s.
# On a crowded machine it sometimes fails to open the display when started beside the server's
# start; it is started again then.
wmlog=$(mktemp)
# Killed (a test runner's time-out kills the whole tree), neither xvfb-run nor this script
# cleans up: a watcher outside the tree removes their temporary files, and the server's lock and
# socket when the server is gone, once every program of this run (each inherits the writing end
# of the watcher's pipe) and xvfb-run have ended. After a normal end it finds nothing left.
display=${DISPLAY#:}
display=${display%%.*}
case ${XAUTHORITY:-} in */xvfb-run.*/*) authdir=${XAUTHORITY%/*} ;; *) authdir="" ;; esac
exec {watch}> >(setsid -f sh -c '
  cat >/dev/null
  while kill -0 "$1" 2>/dev/null; do sleep 0.2; done
  rm -rf -- "$2" ${3:+"$3"}
  server=$(tr -dc 0-9 <"/tmp/.X$4-lock" 2>/dev/null)
  [ -n "$server" ] || exit 0
  for _ in $(seq 50); do kill -0 "$server" 2>/dev/null || break; sleep 0.2; done
  if ! kill -0 "$server" 2>/dev/null && [ "$(tr -dc 0-9 <"/tmp/.X$4-lock" 2>/dev/null)" = "$server" ]; then
    rm -f "/tmp/.X$4-lock" "/tmp/.X11-unix/X$4"
  fi' sh "$PPID" "$wmlog" "$authdir" "$display" >/dev/null 2>&1)
wm=""
claimed=""
for _ in $(seq 600); do
  if [ -z "$wm" ] || ! kill -0 "$wm" 2>/dev/null; then
    openbox >>"$wmlog" 2>&1 &
    wm=$!
  fi
  if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
    claimed=1
    break
  fi
  sleep 0.05
done
if [ -z "$claimed" ]; then
  echo "run-xvfb: the window manager did not claim display $DISPLAY:" >&2
  cat "$wmlog" >&2
fi
"$@"
rc=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
rm -f "$wmlog"
exit $rc
