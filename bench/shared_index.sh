#!/usr/bin/env bash
# Two and three processes appending 10,000 records each to one shared table
# with a field tag and an expression tag, under FLOCK, under RLOCK and
# through a Query's rowset (the suite's tests/terminal/shared_index_writers.sh
# with a larger count; COUNT=n for another count), checked as the test
# checks them. Prints the wall time of the whole run and whether it held.
set -euo pipefail
cd "$(dirname "$0")/.."
vorn=${VORN:-$PWD/build-release/programs/vorn/vorn}
count=${COUNT:-10000}
start=$(date +%s.%N)
status=0
INDEX_WRITERS_COUNT=$count tests/terminal/shared_index_writers.sh "$vorn" || status=$?
end=$(date +%s.%N)
awk -v n="$count" -v s="$start" -v e="$end" -v ok="$status" 'BEGIN {
  printf "shared writers, %d records a process, 3 ways x (2 + 3 processes): %.1f s, %s\n", n, e - s, ok == 0 ? "every key kept" : "FAILED" }'
exit $status
