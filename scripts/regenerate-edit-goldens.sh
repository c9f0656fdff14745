#!/bin/sh
# Writes the golden pictures of the single-line edit windows again
# (tests/controls/edit/golden/); see regenerate-goldens.sh.
# Usage: scripts/regenerate-edit-goldens.sh [build folder]
exec "$(dirname "$0")/regenerate-goldens.sh" forms_tests 'StringEdit.*Picture*' tests/controls/edit/golden "$@"
