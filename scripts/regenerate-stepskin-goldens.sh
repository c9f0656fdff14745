#!/bin/sh
# Writes the bitmap push button's golden pictures again
# (tests/stepskin/golden/); see regenerate-goldens.sh.
# Usage: scripts/regenerate-stepskin-goldens.sh [build folder]
exec "$(dirname "$0")/regenerate-goldens.sh" stepskin_tests '*Pictures*' tests/stepskin/golden "$@"
