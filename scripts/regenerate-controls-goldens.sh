#!/bin/sh
# Writes the golden pictures of the system's window classes again
# (tests/controls/golden/); see regenerate-goldens.sh.
# Usage: scripts/regenerate-controls-goldens.sh [build folder]
exec "$(dirname "$0")/regenerate-goldens.sh" controls_tests '*Picture*' tests/controls/golden "$@"
