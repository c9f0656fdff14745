#!/bin/sh
# Writes the query editor's golden pictures again (tests/queryeditor/golden/);
# see regenerate-goldens.sh.
# Usage: scripts/regenerate-queryeditor-goldens.sh [build folder]
exec "$(dirname "$0")/regenerate-goldens.sh" queryeditor_tests '*Pictures*' tests/queryeditor/golden "$@"
