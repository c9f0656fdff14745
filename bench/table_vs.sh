#!/usr/bin/env bash
# The table phases of bench/qel/table.prg run by two builds side by side in
# one run: this tree's release build and another `vorn` (BASE=path, say a
# release build of an earlier main), alternately RUNS times (default 5).
# Checks that both print the same answers and prints, for each phase, the
# median milliseconds of each and their ratio (this / base).
# COUNT=1 runs each build once under callgrind instead and prints the
# instructions of each phase (callgrind dumps its counts at every call of
# SECONDS(), so each dump holds one phase) and their ratio: repeatable on a
# busy machine, where the milliseconds stray by tens of percent.
# Usage: BASE=/path/to/vorn bench/table_vs.sh
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
vorn=${VORN:-$root/build-release/programs/vorn/vorn}
base=${BASE:?BASE names the vorn to compare with}
runs=${RUNS:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Each build runs in a folder of its own with the program compiled by its
# own compiler (a compiled file beside the program is run in its place, so
# one shared folder would run the other build's code) and leaves its own
# tables, which are compared at the end.
mkdir "$work/this" "$work/base"
cp bench/qel/table.prg "$work/this"/
cp bench/qel/table.prg "$work/base"/
(cd "$work/this" && echo "COMPILE table.prg" | "$vorn" >/dev/null 2>&1 || true)
(cd "$work/base" && echo "COMPILE table.prg" | "$base" >/dev/null 2>&1 || true)
cd "$work"
# The tables, index and copies both builds left: byte for byte the same.
same_files() {
  local f differ=0
  for f in this/*.dbf this/*.mdx; do
    [ -e "$f" ] || continue
    cmp -s "$f" "base/${f#this/}" || { echo "differs from the base build's: ${f#this/}"; differ=1; }
  done
  [ "$differ" = 0 ] && echo "tables and indexes: the same bytes as the base build's"
  return 0
}
# The program's first line of output: its answers.
answers() { grep -v '^ *$' "$1" | head -1; }
phases="append scan index seek count sum locate replace delete recall delete+pack copy sort index_same"

if [ "${COUNT:-0}" = 1 ]; then
  command -v valgrind >/dev/null || { echo "COUNT=1 needs valgrind" >&2; exit 1; }
  # Instructions of each dump in order: the part before the first SECONDS()
  # and one part per phase after it.
  counts() {
    rm -f callgrind.out.*
    valgrind --tool=callgrind --dump-before='*BuiltinSECONDS*' --callgrind-out-file=callgrind.out.%p \
      "$1" table.prg >"$2" 2>/dev/null
    for f in $(ls callgrind.out.*.* 2>/dev/null | sort -t. -k4 -n); do
      awk '/^summary:/ { print $2; exit }' "$f"
    done
  }
  (cd this && counts "$vorn" ../this.out >../this.counts)
  (cd base && counts "$base" ../base.out >../base.counts)
  cmp -s <(answers this.out) <(answers base.out) || { echo "the answers differ:"; answers this.out; answers base.out; exit 1; }
  same_files
  printf '%-12s %14s %14s %6s\n' phase this_Ir base_Ir ratio
  # Dump k ends at the k-th SECONDS(): the first holds the set-up, dump
  # k + 1 phase k.
  paste this.counts base.counts | awk -v phases="$phases" '
    BEGIN { n = split(phases, ph, " ") }
    NR >= 2 && NR - 1 <= n { printf "%-12s %14.0f %14.0f %6.2f\n", ph[NR - 1], $1, $2, ($2 > 0 ? $1 / $2 : 0) }'
  exit 0
fi

: >this.all
: >base.all
for ((r = 0; r < runs; r++)); do
  (cd this && "$vorn" table.prg >../this.out)
  (cd base && "$base" table.prg >../base.out)
  cmp -s <(answers this.out) <(answers base.out) || { echo "the answers differ:"; answers this.out; answers base.out; exit 1; }
  grep -v '^ *$' this.out | tail -n +2 | tr -s ' \n' ' ' >>this.all
  echo >>this.all
  grep -v '^ *$' base.out | tail -n +2 | tr -s ' \n' ' ' >>base.all
  echo >>base.all
done
same_files
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-12s %8s %8s %6s\n' phase this_ms base_ms ratio
awk -v phases="$phases" '
  function median(list,   n, v, i, j, t) {
    n = split(list, v, " ")
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (v[j] + 0 < v[i] + 0) { t = v[i]; v[i] = v[j]; v[j] = t }
    return v[int((n + 1) / 2)]
  }
  FNR == 1 { file++ }
  { for (i = 1; i < NF; i += 2) ms[file, $i] = ms[file, $i] " " $(i + 1) }
  END {
    n = split(phases, ph, " ")
    for (k = 1; k <= n; k++) {
      a = median(ms[1, ph[k]]); b = median(ms[2, ph[k]])
      printf "%-12s %8d %8d %6.2f\n", ph[k], a, b, (b > 0 ? a / b : 0)
    }
  }' this.all base.all
