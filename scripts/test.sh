#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test. Extra arguments go to ctest
# (for example -R tst_zvav, or -L offscreen).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh -DZV_BUILD_TESTS=ON
cd build
ctest --output-on-failure --parallel "$(nproc)" "$@"
