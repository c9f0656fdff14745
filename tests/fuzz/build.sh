#!/usr/bin/env bash
# Builds fuzz targets with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, apart from the main (g++) build: clang compiles
# the units a group of targets needs and each target straight into
# OUTPUT_DIR/NAME.
#   dbf:    the database engine's table units and the host units below them
#           (with ICU for the language drivers): dbf_fuzz.
#   engine: the language engine, the platform, resource and host units:
#           compile_fuzz (lexer and compiler) and run_fuzz (loader and a
#           bounded run).
# Usage: tests/fuzz/build.sh OUTPUT_DIR [CLANG++] [GROUP]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$1
cxx=${2:-clang++}
group=${3:-dbf}
case $group in
  dbf) dirs="vxe host/os host/langdriver"; targets="dbf_fuzz" ;;
  engine) dirs="engine/services engine/interp engine/compiler engine/objects engine/builtins platform resources host/os host/langdriver"
          targets="compile_fuzz run_fuzz" ;;
  *) echo "unknown group $group" >&2; exit 2 ;;
esac
obj=$out/obj-$group
rm -rf "$obj"
mkdir -p "$obj"
launcher=$(command -v ccache || true)
# clang 14 cannot evaluate libstdc++ 12's constexpr string constructor, which
# the engine's constinit state needs (here the state is initialised at
# start-up), and lacks std::source_location (clang_compat.h stands in).
flags="-std=c++20 -O1 -g -Wall -Wextra -Wno-unused-const-variable -Dconstinit= -include $root/tests/fuzz/clang_compat.h -I$root -fsanitize=fuzzer-no-link,address,undefined"
export launcher cxx flags obj
compile() {
  printf '%s\n' "$@" |
    xargs -P 4 -I{} sh -c 'src="$1"; o="$obj/$(dirname "${src#'"$root"'/}" | tr / _)_$(basename "$src" .cpp).o"; $launcher $cxx $flags -c "$src" -o "$o"' sh {}
}
sources=()
for d in $dirs; do sources+=("$root"/$d/*.cpp); done
compile "${sources[@]}"
for t in $targets; do
  compile "$root/tests/fuzz/$t.cpp"
done
for t in $targets; do
  objects=()
  for o in "$obj"/*.o; do
    case $(basename "$o") in tests_fuzz_*) [ "$o" = "$obj/tests_fuzz_$t.o" ] || continue ;; esac
    objects+=("$o")
  done
  "$cxx" -fsanitize=fuzzer,address,undefined "${objects[@]}" -licuuc -lpthread -o "$out/$t.new"
  mv "$out/$t.new" "$out/$t"
done
