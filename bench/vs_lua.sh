#!/usr/bin/env bash
# Runs each interpreter benchmark of bench/qel/ and its twin of bench/lua/
# alternately five times, checks what both print, and prints the median user
# time of each and their ratio (vorn / lua). Never part of the test suite.
# Usage: bench/vs_lua.sh [program ...]   (default: loop calls strings locals)
# RUNS=n sets the runs, STAT=best takes the best run instead of the median,
# CLOCK=real the wall time instead of the user time (RUNS=3 STAT=best
# CLOCK=real: the best of 3 alternated wall-clock runs).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
vorn=${VORN:-$root/build-release/programs/vorn/vorn}
lua=${LUA:-lua5.4}
runs=${RUNS:-5}
stat=${STAT:-median}
clock=${CLOCK:-user}
case "$stat" in median | best) ;; *) echo "STAT is median or best" >&2; exit 1 ;; esac
case "$clock" in user | real) ;; *) echo "CLOCK is user or real" >&2; exit 1 ;; esac
command -v "$lua" >/dev/null || { echo "$lua is not installed (scripts/setup.sh installs it)" >&2; exit 1; }
declare -A expected=([loop]=60000003 [calls]=2178309 [strings]=507 [locals]=2178309)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp bench/qel/*.prg "$work"/
cd "$work"

# User (or wall) time of one run of "$@" in seconds; the program's output
# goes to $work/out.
run_time() {
  local TIMEFORMAT=%U
  [ "$clock" = real ] && TIMEFORMAT=%R
  { time "$@" >"$work/out" 2>&1; } 2>&1
}

# The median or the best of the times on standard input.
summary() {
  if [ "$stat" = best ]; then
    sort -n | head -1
  else
    sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
  fi
}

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
      vt+=("$(run_time "$vorn" "$n.prg")"); check "vorn $n" "${expected[$n]}"
      lt+=("$(run_time "$lua" "$root/bench/lua/$n.lua")"); check "lua $n" "${expected[$n]}"
    done
    v=$(printf '%s\n' "${vt[@]}" | summary)
    l=$(printf '%s\n' "${lt[@]}" | summary)
    awk -v n="$n" -v v="$v" -v l="$l" 'BEGIN { printf "%-8s %8.2f %8.2f %6.2f\n", n, v, l, (l > 0 ? v / l : 0) }'
  done
done
