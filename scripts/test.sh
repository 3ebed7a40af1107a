#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test. Extra arguments go to ctest
# (for example -R tst_zvav, or -L offscreen).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh -DZV_BUILD_TESTS=ON
cd build
# The run gets a temporary folder of its own: every test keeps what it writes there in a home
# of its own and removes it, so anything found in it afterwards was left behind by a test.
tmp=$(mktemp -d "${TMPDIR:-/tmp}/zv-ctest-XXXXXX")
rc=0
TMPDIR=$tmp ctest --output-on-failure --parallel "$(nproc)" "$@" || rc=$?
# A test that was killed (its time-out) has its home removed as soon as the last program it
# started has gone.
for _ in $(seq 100); do
  [ -z "$(ls -A "$tmp")" ] && break
  sleep 0.1
done
if [ -n "$(ls -A "$tmp")" ]; then
  echo "The tests left this in the temporary folder:" >&2
  (cd "$tmp" && find . -mindepth 1 -maxdepth 3 | LC_ALL=C sort | cut -c3- | sed 's/^/  /') >&2
  [ "$rc" -ne 0 ] || rc=1
fi
chmod -R u+rwX "$tmp" 2>/dev/null || true
rm -rf "$tmp"
exit "$rc"
