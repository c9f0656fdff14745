#!/bin/sh
# Writes the picture tests' golden pictures again (tests/media/images/golden/);
# see regenerate-goldens.sh.
# Usage: scripts/regenerate-media-goldens.sh [build folder]
exec "$(dirname "$0")/regenerate-goldens.sh" media_tests '*Golden*' tests/media/images/golden "$@"
