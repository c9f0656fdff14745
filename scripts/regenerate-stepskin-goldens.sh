#!/bin/sh
# Writes the bitmap push button's golden pictures again
# (tests/stepskin/golden/). Run it only after a deliberate change of the
# button's looks, then look at every picture that changed before committing.
# Usage: scripts/regenerate-stepskin-goldens.sh [build folder]
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
cmake --build "$build" --target stepskin_tests
VORN_WRITE_GOLDENS=1 FONTCONFIG_FILE="$root/host/os/fonts.conf" "$build/tests/stepskin_tests" \
  --gtest_filter='*Pictures*'
git -C "$root" status --short tests/stepskin/golden
