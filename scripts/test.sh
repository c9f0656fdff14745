#!/usr/bin/env bash
# Runs the whole test suite (builds first when needed).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${VORN_BUILD_DIR:-build}
[ -f "$build/build.ninja" ] || ./scripts/setup.sh
cmake --build "$build" -j "$(nproc)"
cd "$build" && ctest --output-on-failure -j "$(nproc)"
