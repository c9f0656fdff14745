#!/usr/bin/env bash
# Sets up (installs what is missing, configures, builds the program) and runs a
# Qel program on the terminal: examples/hello.prg unless another program (and
# its arguments) is named. The setup's progress shows on standard error; only the
# program is built, so it starts as early as possible (scripts/test.sh builds the rest).
set -euo pipefail
cd "$(dirname "$0")/.."
# The release build (no assertions, link-time optimisation) in its own folder;
# the test suite keeps the assertion build of build/.
build=${VORN_BUILD_DIR:-build-release}
VORN_BUILD_DIR=$build VORN_CMAKE_ARGS="-DCMAKE_BUILD_TYPE=Release ${VORN_CMAKE_ARGS:-}" VORN_ONLY_TARGETS=1 \
  ./scripts/setup.sh vorn >&2
[ $# -gt 0 ] || set -- examples/hello.prg
exec "$build/programs/vorn/vorn" "$@"
