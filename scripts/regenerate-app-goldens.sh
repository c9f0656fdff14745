#!/bin/sh
# Writes the golden pictures of the application's windows again
# (tests/app/golden/); see regenerate-goldens.sh.
# Usage: scripts/regenerate-app-goldens.sh [build folder]
exec "$(dirname "$0")/regenerate-goldens.sh" app_tests '*Picture*' tests/app/golden "$@"
