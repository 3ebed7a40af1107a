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
"$@"
rc=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit $rc
