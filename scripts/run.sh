#!/usr/bin/env bash
# Sets up (installs what is missing, configures, builds) and runs a Qel program
# on the terminal: examples/hello.prg unless another program is named.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh >/dev/null
build=${VORN_BUILD_DIR:-build}
exec "$build/programs/vorn/vorn" "${1:-examples/hello.prg}"
