#!/usr/bin/env bash
# Thirty sessions start one program at once, first while its compiled file
# is missing, then while the source is newer than it: each writes the
# compiled file under a name of its own and renames it into place, so every
# start runs the program, none meets a file half written or in use, and no
# temporary file is left behind.
. "$(dirname "$0")/common.bash"
printf '? "sum", 1 + 2\n' > race.prg
starts=30
for round in missing outdated; do
  if [ $round = missing ]; then rm -f race.pro; else touch -d '+5 seconds' race.prg; fi
  pids=()
  for k in $(seq $starts); do
    timeout 60 "$vorn" race.prg > out.$k 2> err.$k &
    pids+=($!)
  done
  failed=0
  for k in $(seq $starts); do wait "${pids[k - 1]}" || failed=$((failed + 1)); done
  check "$round: failed starts" 0 $failed
  check "$round: outputs" "$starts" "$(cat out.* | grep -c '^sum          3$')"
  check "$round: messages" "" "$(cat err.*)"
  rm -f out.* err.*
done
check "files left" "race.prg race.pro " "$(ls | tr '\n' ' ')"
exit $fail
