#!/usr/bin/env bash
# Builds the DBF fuzz target with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, apart from the main (g++) build: clang compiles
# the engine's table units, the host units below them (with ICU for the
# language drivers) and the target straight into OUTPUT_DIR/dbf_fuzz.
# Usage: tests/fuzz/build.sh OUTPUT_DIR [CLANG++]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$1
cxx=${2:-clang++}
rm -rf "$out/obj"
mkdir -p "$out/obj"
launcher=$(command -v ccache || true)
flags="-std=c++20 -O1 -g -Wall -Wextra -I$root -fsanitize=fuzzer-no-link,address,undefined"
export launcher cxx flags out
printf '%s\n' "$root"/vxe/*.cpp "$root"/host/os/*.cpp "$root"/host/langdriver/*.cpp "$root"/tests/fuzz/dbf_fuzz.cpp |
  xargs -P 4 -I{} sh -c 'src="$1"; $launcher $cxx $flags -c "$src" -o "$out/obj/$(basename "$(dirname "$src")")_$(basename "$src" .cpp).o"' sh {}
"$cxx" -fsanitize=fuzzer,address,undefined "$out"/obj/*.o -licuuc -o "$out/dbf_fuzz.new"
mv "$out/dbf_fuzz.new" "$out/dbf_fuzz"
