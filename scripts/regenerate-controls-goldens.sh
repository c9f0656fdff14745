#!/bin/sh
# Writes the golden pictures of the system's window classes again
# (tests/controls/golden/). Run it only after a deliberate change of their
# looks, then look at every picture that changed before committing.
# Usage: scripts/regenerate-controls-goldens.sh [build folder]
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
cmake --build "$build" --target controls_tests
VORN_WRITE_GOLDENS=1 FONTCONFIG_FILE="$root/host/os/fonts.conf" "$build/tests/controls_tests" \
  --gtest_filter='*Picture*'
git -C "$root" status --short tests/controls/golden
