#!/bin/sh
# Writes the file preview's golden picture again (tests/engine/objects/golden/).
# Run it only after a deliberate change of the explanatory view's looks, then
# look at the picture before committing.
# Usage: scripts/regenerate-preview-goldens.sh [build folder]
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
cmake --build "$build" --target engine_tests
VORN_WRITE_GOLDENS=1 FONTCONFIG_FILE="$root/host/os/fonts.conf" "$build/tests/engine_tests" \
  --gtest_filter='Previews.ANameWithoutExtension*'
git -C "$root" status --short tests/engine/objects/golden
