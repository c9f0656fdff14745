#!/usr/bin/env bash
# Instructions per iteration of each interpreter benchmark and of its Lua
# twin, counted by valgrind's callgrind (deterministic on a busy machine).
# Each program runs at two sizes; the difference of the two counts divided
# by the difference of the iterations leaves start-up and compilation out.
# An iteration is a pass of the inner loop (loop, strings) or a call of fib
# (calls, locals); the programs repeat their work (10, 8 and 12 times), so
# each size's iterations are those of one repeat times the repeats.
# Usage: bench/count.sh [program ...]   (default: loop calls strings locals)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
vorn=${VORN:-$root/build-release/programs/vorn/vorn}
lua=${LUA:-lua5.4}
command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# The iteration-count literal of each program, the two sizes and the
# iterations each size makes.
declare -A literal=([loop]=20000000 [strings]=2000000 [calls]='fib(32)' [locals]='fib(32)')
declare -A small=([loop]=100000 [strings]=20000 [calls]='fib(16)' [locals]='fib(16)')
declare -A large=([loop]=200000 [strings]=40000 [calls]='fib(18)' [locals]='fib(18)')
# fib(18) makes 8361 calls, fib(16) 3193: 5168 more, 12 times.
declare -A passes=([loop]=$((10 * 100000)) [strings]=$((8 * 20000)) [calls]=$((12 * 5168)) [locals]=$((12 * 5168)))

instructions() {
  valgrind --tool=callgrind --callgrind-out-file="$work/cg.out" "$@" >/dev/null 2>"$work/cg.err"
  grep -m1 -o 'Collected : [0-9]*' "$work/cg.err" | grep -o '[0-9]*'
}

printf '%-8s %10s %10s %6s\n' program vorn_ins lua_ins ratio
for n in ${@:-loop calls strings locals}; do
  counts=()
  for size in small large; do
    eval "value=\${$size[$n]}"
    sed "s/${literal[$n]}/$value/" "$root/bench/qel/$n.prg" >"$n.prg"
    sed "s/${literal[$n]}/$value/" "$root/bench/lua/$n.lua" >"$n.lua"
    echo "COMPILE $n.prg" | "$vorn" >/dev/null 2>&1 || true
    counts+=("$(instructions "$vorn" "$n.prg")" "$(instructions "$lua" "$n.lua")")
  done
  awk -v n="$n" -v p="${passes[$n]}" -v vs="${counts[0]}" -v ls="${counts[1]}" -v vl="${counts[2]}" -v ll="${counts[3]}" \
    'BEGIN { v = (vl - vs) / p; l = (ll - ls) / p; printf "%-8s %10.0f %10.0f %6.2f\n", n, v, l, (l > 0 ? v / l : 0) }'
done
