#!/usr/bin/env bash
# Runs the interpreter benchmarks and prints the wall time of each program
# (each is compiled first, so the time is the run alone).
set -euo pipefail
cd "$(dirname "$0")/.."
vorn=${VORN:-build-release/programs/vorn/vorn}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp bench/qel/*.prg "$work"/
cd "$work"
for prg in *.prg; do
  echo "COMPILE $prg" | "$OLDPWD/$vorn" >/dev/null 2>&1 || true
  start=$(date +%s.%N)
  out=$("$OLDPWD/$vorn" "$prg" | tr -d '\n ')
  end=$(date +%s.%N)
  awk -v p="$prg" -v s="$start" -v e="$end" -v o="$out" 'BEGIN { printf "%-14s %8.2f s   (%s)\n", p, e - s, o }'
done
