#!/bin/sh
# Writes anew, from this build (build/ unless BUILD names another), the
# golden pictures of the window tests that honour VORN_UPDATE_GOLDENS=1
# (the controls' panel of tests/host/looks_test.cpp); look at each changed
# picture before committing it. Usage: scripts/update_goldens.sh [gtest filter]
set -e
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
VORN_UPDATE_GOLDENS=1 FONTCONFIG_FILE="$PWD/host/os/fonts.conf" \
  "$BUILD/tests/host_tests" --gtest_filter="${1:-LooksTest.*Golden*}"
git status --short tests/host/fixtures
