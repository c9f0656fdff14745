#!/bin/sh
# Writes the golden pictures of form windows again (tests/forms/golden/);
# see regenerate-goldens.sh.
# Usage: scripts/regenerate-forms-goldens.sh [build folder]
exec "$(dirname "$0")/regenerate-goldens.sh" forms_tests '*Picture*' tests/forms/golden "$@"
