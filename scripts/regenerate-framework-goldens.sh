#!/bin/sh
# Writes the golden pictures of the application framework's windows again
# (tests/framework/golden/); see regenerate-goldens.sh.
# Usage: scripts/regenerate-framework-goldens.sh [build folder]
exec "$(dirname "$0")/regenerate-goldens.sh" framework_tests '*Picture*' tests/framework/golden "$@"
