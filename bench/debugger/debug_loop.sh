#!/usr/bin/env bash
# A loop of 100,000 lines (bench/qel/debug_loop.prg) run by the release
# vorn alone, its anchor, and then under the release debugger, which lets
# every line pass: the difference is what the debugger costs a debugged
# program (target: at most 4 s under the debugger). Prints both seconds.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
build=${VORN_BUILD_DIR:-$root/build-release}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/prog" "$work/run"
chmod 700 "$work/run"
for f in "$build"/programs/vorn/* "$build"/programs/vorndebug/*; do
  [ -f "$f" ] && { ln "$f" "$work/prog/" 2>/dev/null || cp "$f" "$work/prog/"; }
done
cp bench/qel/debug_loop.prg "$work/"
cd "$work"
export XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/config"
echo "anchor (no debugger): $(prog/vorn debug_loop.prg | grep seconds)"
printf 'await stop\ncommand 8051\nawait notice 1\n' > script
echo "under the debugger:   $(echo 'DEBUG debug_loop.prg' | VORN_DEBUGGER_SCRIPT="$work/script" prog/vorn | grep seconds)"
