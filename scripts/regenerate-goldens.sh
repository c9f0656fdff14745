#!/bin/sh
# Writes golden pictures again: builds a test program and runs its picture
# tests with VORN_WRITE_GOLDENS set, then lists what changed. Run it only
# after a deliberate change of the looks, and look at every picture that
# changed before committing.
# Usage: scripts/regenerate-goldens.sh TESTS FILTER GOLDEN-FOLDER [build folder]
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
tests=$1 filter=$2 golden=$3
build=${4:-$root/build}
cmake --build "$build" --target "$tests"
VORN_WRITE_GOLDENS=1 FONTCONFIG_FILE="$root/host/os/fonts.conf" "$build/tests/$tests" --gtest_filter="$filter"
git -C "$root" status --short "$golden"
