#!/bin/sh
# Writes the golden pictures of the grid window again (tests/grid/golden/);
# see regenerate-goldens.sh.
# Usage: scripts/regenerate-grid-goldens.sh [build folder]
exec "$(dirname "$0")/regenerate-goldens.sh" grid_tests '*Picture*' tests/grid/golden "$@"
