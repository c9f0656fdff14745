#!/usr/bin/env bash
# Builds fuzz targets with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, apart from the main (g++) build: clang compiles
# the units a group of targets needs and links each target straight into
# OUTPUT_DIR/NAME. The groups, their folders and targets are the rows of
# tests/fuzz/targets.
# Every unit is instrumented once into OUTPUT_DIR/obj, whichever groups link
# it: groups built side by side wait for a unit another is compiling (a lock
# per object) instead of compiling it again.
# Usage: tests/fuzz/build.sh OUTPUT_DIR [CLANG++] [GROUP]
#        tests/fuzz/build.sh --groups       (prints the group names)
#        tests/fuzz/build.sh --folders GROUP (its folders and other files)
#        tests/fuzz/build.sh --changed BASE  (the groups whose sources, targets,
#          seeds or build files differ between commit BASE and the work tree)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
table=$root/tests/fuzz/targets
row() { awk -F'|' -v g="$1" '!/^#/ && NF == 4 { n = $1; gsub(/ /, "", n); if (n == g) print $'"$2"' }' "$table"; }
case ${1:-} in
  --groups) awk -F'|' '!/^#/ && NF == 4 { n = $1; gsub(/ /, "", n); print n }' "$table"; exit 0 ;;
  --folders) echo $(row "$2" 2) $(row "$2" 3 | sed 's/^ *- *$//'); exit 0 ;;
  --changed)
    changed=$(cd "$root" && git diff --name-only "$2" -- . && git ls-files --others --exclude-standard)
    for g in $("$0" --groups); do
      hit=0
      # Anything of the fuzz folder that no single target owns (this script,
      # the table, shared headers) concerns every group.
      if grep -E '^tests/fuzz/' <<<"$changed" | grep -vqE '^tests/fuzz/([a-z_]+_fuzz\.cpp|(seeds|corpus|regressions)-?[a-z]*/)'; then hit=1; fi
      for f in $("$0" --folders "$g"); do
        case $f in
          *.*) grep -qxF "$f" <<<"$changed" && hit=1 ;;
          *) grep -qE "^$f/[^/]+$" <<<"$changed" && hit=1 ;;
        esac
      done
      for t in $(row "$g" 4); do
        grep -qE "^tests/fuzz/$t\.cpp$" <<<"$changed" && hit=1
      done
      # A target's seeds and regression inputs: the folders its tests read.
      case $g in
        dbf) pattern='^tests/fuzz/(seeds|seeds-(index|cantrix|dib|olefield)|regressions-dbf)/' ;;
        engine) pattern='^tests/fuzz/(seeds-(legacy|compiled|archive|outline)|regressions-(compile|run))/' ;;
        editor) pattern='^tests/fuzz/(seeds-(text_load|regex|keymap)|regressions-regex)/' ;;
        colour) pattern='^tests/fuzz/seeds-colour/' ;;
        media) pattern='^tests/fuzz/(seeds-gif|regressions-gif)/' ;;
        html) pattern='^tests/fuzz/seeds-html/' ;;
      esac
      grep -qE "$pattern" <<<"$changed" && hit=1
      [ $hit = 1 ] && echo "$g"
    done
    exit 0 ;;
esac
out=$(mkdir -p "$1" && cd "$1" && pwd)
cxx=${2:-clang++}
group=${3:-dbf}
dirs=$(row "$group" 2)
targets=$(row "$group" 4)
if [ -z "$targets" ]; then echo "unknown group $group" >&2; exit 2; fi
# From the root, so that the dependency lists (which ccache writes relative
# to its base folder) name files that the checks below find.
cd "$root"
obj=$out/obj
# Objects stay between builds: a unit is compiled again only when it or a
# file it includes (clang's dependency list beside the object) is newer.
mkdir -p "$obj"
# A new compiler or changed flags start the objects afresh.
launcher=$(command -v ccache || true)
# clang 14 cannot evaluate libstdc++ 12's constexpr string constructor, which
# the engine's constinit state needs (here the state is initialised at
# start-up), and lacks std::source_location (clang_compat.h stands in).
# The host units draw with cairo, FreeType and fontconfig.
drawing_cflags=$(pkg-config --cflags cairo freetype2 fontconfig)
drawing_libs=$(pkg-config --libs cairo freetype2 fontconfig)
flags="-std=c++20 -O1 -g -Wall -Wextra -Wno-unused-const-variable -Dconstinit= -include $root/tests/fuzz/clang_compat.h -I$root $drawing_cflags -fsanitize=fuzzer-no-link,address,undefined"
stamp="$cxx $flags"
(
  flock 9
  if [ "$(cat "$obj/stamp" 2>/dev/null)" != "$stamp" ]; then rm -f "$obj"/*.o "$obj"/*.d; echo "$stamp" > "$obj/stamp"; fi
) 9>"$obj/.stamp.lock"
export launcher cxx flags obj root
object_of() { echo "$obj/$(dirname "${1#"$root"/}" | tr / _)_$(basename "$1" .cpp).o"; }
# Compiles one unit unless its object is newer than it and all it includes;
# under the object's lock, so that a group built beside this one waits
# rather than compiles the same unit.
compile_unit() {
  local src=$1 o d dep
  o=$obj/$(dirname "${src#"$root"/}" | tr / _)_$(basename "$src" .cpp).o; d=${o%.o}.d
  exec 8>"$o.lock"
  flock 8
  if [ -f "$o" ] && [ -f "$d" ]; then
    local fresh=1
    for dep in $(sed -e 's/^[^:]*://' -e 's/\\$//' "$d"); do
      if [ "$dep" -nt "$o" ]; then fresh=0; break; fi
    done
    [ $fresh = 1 ] && return 0
  fi
  $launcher $cxx $flags -MMD -MF "$d" -c "$src" -o "$o.new"
  mv "$o.new" "$o"
}
export -f compile_unit
jobs=${VORN_FUZZ_JOBS:-$(nproc)}
compile() { printf '%s\n' "$@" | xargs -r -P "$jobs" -I{} bash -c 'compile_unit "$1"' bash {}; }
sources=()
for d in $dirs; do sources+=("$root"/$d/*.cpp); done
for t in $targets; do sources+=("$root/tests/fuzz/$t.cpp"); done
compile "${sources[@]}"
library=()
for d in $dirs; do
  for src in "$root"/$d/*.cpp; do library+=("$(object_of "$src")"); done
done
# The targets link side by side: each link reads the whole group's objects.
link() {
  "$cxx" -fsanitize=fuzzer,address,undefined "${library[@]}" "$(object_of "$root/tests/fuzz/$1.cpp")" -licuuc -lsqlite3 -lcrypto -ljpeg -lpng16 -lpthread $drawing_libs \
    -o "$out/$1.new"
  mv "$out/$1.new" "$out/$1"
}
links=()
for t in $targets; do
  link "$t" &
  links+=($!)
done
for pid in "${links[@]}"; do wait "$pid"; done
