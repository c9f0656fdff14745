#!/usr/bin/env bash
# Runs bench/qel/index.prg (INDEX ON a 20-character field of 200k records,
# 100k SEEKs with FOUND()) and its anchor bench/lua/index.lua alternately
# (RUNS times, default 5; each vorn run in a fresh folder, as the program
# creates its table), prints the rates of every run and the median of each
# beside the other, with the targets. Never part of the test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
vorn=${VORN:-$root/build-release/programs/vorn/vorn}
lua=${LUA:-lua5.4}
runs=${RUNS:-5}
command -v "$lua" >/dev/null || { echo "$lua is not installed (scripts/setup.sh installs it)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# "keys/s K seeks/s S" of a run's output -> "K S"; a run that found fewer
# keys than it sought stops the script.
rates() {
  awk -v who="$1" 'NF > 0 && found == "" { found = $1 } /keys\/s/ { k = $2; s = $4 }
    END { if (found != 100000) { print who " found " found " of 100000 keys" > "/dev/stderr"; exit 1 } print k, s }'
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

vk=() vs=() lk=() ls=()
printf '%-4s %12s %12s %12s %12s\n' run vorn_keys/s vorn_seeks/s lua_keys/s lua_seeks/s
for ((r = 1; r <= runs; r++)); do
  dir=$work/run$r
  mkdir "$dir"
  cp bench/qel/index.prg "$dir"/
  read -r k s < <(cd "$dir" && "$vorn" index.prg | rates vorn)
  read -r lk1 ls1 < <("$lua" bench/lua/index.lua | rates lua)
  vk+=("$k") vs+=("$s") lk+=("$lk1") ls+=("$ls1")
  printf '%-4s %12s %12s %12s %12s\n' "$r" "$k" "$s" "$lk1" "$ls1"
  rm -rf "$dir"
done
mk=$(printf '%s\n' "${vk[@]}" | median) ms=$(printf '%s\n' "${vs[@]}" | median)
mlk=$(printf '%s\n' "${lk[@]}" | median) mls=$(printf '%s\n' "${ls[@]}" | median)
printf '%-4s %12s %12s %12s %12s\n' median "$mk" "$ms" "$mlk" "$mls"
awk -v k="$mk" -v s="$ms" -v lk="$mlk" -v ls="$mls" 'BEGIN {
  printf "INDEX ON  %.2fM keys/s  (%.1fx the anchor; target 4.5M: %s)\n", k / 1e6, k / lk, (k >= 4.5e6 ? "met" : "missed")
  printf "SEEK      %.2fM seeks/s (%.1fx the anchor; target 1M: %s)\n", s / 1e6, s / ls, (s >= 1e6 ? "met" : "missed") }'
