#!/usr/bin/env bash
# Builds fuzz targets with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, apart from the main (g++) build: clang compiles
# the units a group of targets needs and each target straight into
# OUTPUT_DIR/NAME.
#   dbf:    the database engine's table units and the host units below them
#           (with ICU for the language drivers): dbf_fuzz, and dib_fuzz for
#           the host's picture reader, index_fuzz for the index files,
#           cantrix_fuzz for the .db and .MB readers.
#   engine: the language engine, the platform, resource, host and framework units:
#           compile_fuzz (lexer and compiler), run_fuzz (loader and a
#           bounded run), run_fast_fuzz (the same with the interpreter's
#           inline paths on) and legacy_fuzz (label, report and condition
#           files).
#   editor: the edit kernel: text_load_fuzz (texts loaded through a reader
#           and written back), regex_fuzz (search patterns compiled and
#           matched, searched and replaced) and keymap_fuzz (key maps loaded
#           and every binding run).
#   media:  the image layer's conversions and the host units below them:
#           gif_fuzz (GIF files decoded and encoded as JPEG).
# Usage: tests/fuzz/build.sh OUTPUT_DIR [CLANG++] [GROUP]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$(mkdir -p "$1" && cd "$1" && pwd)
cxx=${2:-clang++}
group=${3:-dbf}
case $group in
  dbf) dirs="vxe host/os host/langdriver"; targets="dbf_fuzz dib_fuzz index_fuzz cantrix_fuzz" ;;
  engine) dirs="engine/services engine/interp engine/compiler engine/objects engine/builtins platform resources host/os host/framework host/langdriver"
          targets="compile_fuzz run_fuzz run_fast_fuzz legacy_fuzz" ;;
  editor) dirs="editor/kernel editor/keymap"; targets="text_load_fuzz regex_fuzz keymap_fuzz" ;;
  media) dirs="media/images host/os host/langdriver"; targets="gif_fuzz" ;;
  *) echo "unknown group $group" >&2; exit 2 ;;
esac
# From the root, so that the dependency lists (which ccache writes relative
# to its base folder) name files that the checks below find.
cd "$root"
obj=$out/obj-$group
# Objects stay between builds: a unit is compiled again only when it or a
# file it includes (clang's dependency list beside the object) is newer.
mkdir -p "$obj"
# A new compiler or a changed script (its flags) starts the objects afresh.
stamp="$cxx $(cksum < "$0")"
if [ "$(cat "$obj/stamp" 2>/dev/null)" != "$stamp" ]; then rm -f "$obj"/*.o "$obj"/*.d; echo "$stamp" > "$obj/stamp"; fi
launcher=$(command -v ccache || true)
# clang 14 cannot evaluate libstdc++ 12's constexpr string constructor, which
# the engine's constinit state needs (here the state is initialised at
# start-up), and lacks std::source_location (clang_compat.h stands in).
# The host units draw with cairo, FreeType and fontconfig.
drawing_cflags=$(pkg-config --cflags cairo freetype2 fontconfig)
drawing_libs=$(pkg-config --libs cairo freetype2 fontconfig)
flags="-std=c++20 -O1 -g -Wall -Wextra -Wno-unused-const-variable -Dconstinit= -include $root/tests/fuzz/clang_compat.h -I$root $drawing_cflags -fsanitize=fuzzer-no-link,address,undefined"
export launcher cxx flags obj
object_of() { echo "$obj/$(dirname "${1#"$root"/}" | tr / _)_$(basename "$1" .cpp).o"; }
stale() {
  local o d dep
  o=$(object_of "$1"); d=${o%.o}.d
  [ -f "$o" ] && [ -f "$d" ] || return 0
  for dep in $(sed -e 's/^[^:]*://' -e 's/\\$//' "$d"); do
    [ "$dep" -nt "$o" ] && return 0
  done
  return 1
}
compile() {
  local src
  for src in "$@"; do if stale "$src"; then echo "$src"; fi; done |
    xargs -r -P 4 -I{} sh -c 'src="$1"; o="$obj/$(dirname "${src#'"$root"'/}" | tr / _)_$(basename "$src" .cpp).o"; $launcher $cxx $flags -MMD -MF "${o%.o}.d" -c "$src" -o "$o"' sh {}
}
sources=()
for d in $dirs; do sources+=("$root"/$d/*.cpp); done
compile "${sources[@]}"
for t in $targets; do
  compile "$root/tests/fuzz/$t.cpp"
done
library=()
for src in "${sources[@]}"; do library+=("$(object_of "$src")"); done
for t in $targets; do
  "$cxx" -fsanitize=fuzzer,address,undefined "${library[@]}" "$(object_of "$root/tests/fuzz/$t.cpp")" -licuuc -lsqlite3 -lcrypto -ljpeg -lpthread $drawing_libs \
    -o "$out/$t.new"
  mv "$out/$t.new" "$out/$t"
done
