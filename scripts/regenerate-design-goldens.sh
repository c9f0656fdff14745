#!/bin/sh
# Writes the golden pictures of the design tools' windows again
# (tests/design/golden/); see regenerate-goldens.sh.
# Usage: scripts/regenerate-design-goldens.sh [build folder]
exec "$(dirname "$0")/regenerate-goldens.sh" design_tests 'InspectorWindow.*' tests/design/golden "$@"
