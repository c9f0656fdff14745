#!/usr/bin/env bash
# The cost of CI on a small machine, measured: clones the committed HEAD into a
# fresh folder and runs .ci/run there on two cores with an empty compiler
# cache, then prints the wall time of each phase and the build's step time by
# kind (product, tests, fuzz targets, benchmarks). Fails when the whole run
# takes more than the budget (25 minutes; VORN_CI_BUDGET_MINUTES sets another).
# Run by hand, never by CI: it takes as long as a CI run on two cores.
# Usage: scripts/ci_budget.sh [CORES]   (CORES: a taskset list, default the
#        first two this process may use)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
budget=$((${VORN_CI_BUDGET_MINUTES:-25} * 60))
cores=${1:-$(/usr/bin/python3 -c 'import os; print(",".join(map(str, sorted(os.sched_getaffinity(0))[:2])))')}
work=$(mktemp -d "${TMPDIR:-/tmp}/vorn-ci-budget.XXXXXX")
trap 'rm -rf "$work"' EXIT
git clone -q "$root" "$work/clone"
export CCACHE_DIR=$work/ccache XDG_CACHE_HOME=$work/cache
log=$work/ci.log
start=$(date +%s.%N)
status=0
(cd "$work/clone" && taskset -c "$cores" bash -c 'while IFS= read -r line; do printf "%s %s\n" "$(date +%s.%N)" "$line"; done < <(bash .ci/run 2>&1; echo "exit $?")') > "$log" || true
end=$(date +%s.%N)
tail -n 1 "$log" | grep -q ' exit 0$' || status=1
/usr/bin/python3 - "$log" "$work/clone/build/.ninja_log" "$start" "$end" "$budget" "$cores" <<'EOF'
import sys, collections
log, ninja_log, start, end, budget, cores = sys.argv[1], sys.argv[2], float(sys.argv[3]), float(sys.argv[4]), int(sys.argv[5]), sys.argv[6]
lines = [l.rstrip('\n').split(' ', 1) for l in open(log)]
def first(pred):
    for t, text in lines:
        if pred(text): return float(t)
    return None
configured = first(lambda s: s.startswith('-- Build files have been written'))
tests_start = first(lambda s: s.startswith('Test project'))
phases = [('install and configure', start, configured), ('build', configured, tests_start), ('test run', tests_start, end)]
print(f'CI on cores {cores}, empty compiler cache: {end - start:.0f} s in all (budget {budget} s)')
for name, a, b in phases:
    if a and b: print(f'  {name:22} {b - a:6.0f} s')
steps = {}
try:
    for l in open(ninja_log):
        if l.startswith('#'): continue
        s, e, _, out, h = l.rstrip('\n').split('\t')
        steps[(s, e, out.split('/')[0] if out.startswith('fuzz/') else h)] = out
except OSError:
    pass
kinds = collections.Counter()
for (s, e, _), out in steps.items():
    kind = 'fuzz targets' if out.startswith('fuzz/') or '/fuzz/' in out else 'tests' if out.startswith('tests/') else 'benchmarks' if out.startswith('bench/') else 'product'
    kinds[kind] += int(e) - int(s)
total = sum(kinds.values()) or 1
print('  build steps by kind (summed step time):')
for kind, ms in kinds.most_common():
    print(f'    {kind:14} {ms / 1000:6.0f} s  {100 * ms / total:3.0f}%')
for t, text in lines:
    if text.startswith('fuzz targets:'): print('  ' + text)
EOF
grep -E ' [0-9]+% tests passed' "$log" | tail -n 1 | cut -d' ' -f2-
elapsed=$(/usr/bin/python3 -c "print(int($end - $start))")
kept=${TMPDIR:-/tmp}/vorn-ci-budget.log
cp "$log" "$kept"
if [ $status != 0 ]; then echo "CI failed: its output is in $kept" >&2; exit 1; fi
if [ "$elapsed" -gt "$budget" ]; then echo "over budget: $elapsed s > $budget s" >&2; exit 1; fi
