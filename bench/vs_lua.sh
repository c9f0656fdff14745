#!/usr/bin/env bash
# Runs each interpreter benchmark of bench/qel/ and its twin of bench/lua/
# alternately five times, checks what both print, and prints the median user
# time of each and their ratio (vorn / lua). Never part of the test suite.
# Usage: bench/vs_lua.sh [program ...]   (default: loop calls strings locals)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
vorn=${VORN:-$root/build-release/programs/vorn/vorn}
lua=${LUA:-lua5.4}
runs=${RUNS:-5}
command -v "$lua" >/dev/null || { echo "$lua is not installed (scripts/setup.sh installs it)" >&2; exit 1; }
declare -A expected=([loop]=60000003 [calls]=2178309 [strings]=507 [locals]=2178309)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp bench/qel/*.prg "$work"/
cd "$work"

# User time of one run of "$@" in seconds; the program's output goes to $work/out.
user_time() {
  local TIMEFORMAT=%U
  { time "$@" >"$work/out" 2>&1; } 2>&1
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

check() {
  local got
  got=$(tr -d ' \n\r' <"$work/out")
  [ "$got" = "$2" ] || { echo "$1 printed '$got', expected $2" >&2; exit 1; }
}

printf '%-8s %8s %8s %6s\n' program vorn_s lua_s ratio
for name in "${@:-loop calls strings locals}"; do
  for n in $name; do
    echo "COMPILE $n.prg" | "$vorn" >/dev/null 2>&1 || true
    vt=() lt=()
    for ((r = 0; r < runs; r++)); do
      vt+=("$(user_time "$vorn" "$n.prg")"); check "vorn $n" "${expected[$n]}"
      lt+=("$(user_time "$lua" "$root/bench/lua/$n.lua")"); check "lua $n" "${expected[$n]}"
    done
    v=$(printf '%s\n' "${vt[@]}" | median)
    l=$(printf '%s\n' "${lt[@]}" | median)
    awk -v n="$n" -v v="$v" -v l="$l" 'BEGIN { printf "%-8s %8.2f %8.2f %6.2f\n", n, v, l, (l > 0 ? v / l : 0) }'
  done
done
