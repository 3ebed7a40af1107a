#!/usr/bin/env bash
# Installs what is needed, builds, and starts the player (on a file when one is given).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh -DZV_BUILD_TESTS=OFF
exec ./build/bin/ZvPlayer "$@"
