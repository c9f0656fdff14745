#!/bin/sh
# Writes the golden pictures of the file navigator again
# (tests/ide/navigator/golden/); see regenerate-goldens.sh.
# Usage: scripts/regenerate-navigator-goldens.sh [build folder]
exec "$(dirname "$0")/regenerate-goldens.sh" navigator_tests '*Picture*' tests/ide/navigator/golden "$@"
