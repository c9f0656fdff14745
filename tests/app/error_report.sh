#!/usr/bin/env bash
# A run-time error in the frame, headless, by error action: 5 writes one
# log entry and shows the panel (answered by the modal script), 4 shows the
# panel alone, 2 writes the entry and ends the program, 0 ends the
# program with nothing written or shown; the program's lines after the
# error never run. Cancel in the panel makes the exit status 1; the
# modal log line carries the panel's message.
. "$(dirname "$0")/../terminal/common.bash"
export VORN_UI=headless VORN_EXIT_WHEN_IDLE=1
printf '? "before"\nx = 1 / "a"\n? "after"\n' > bad.prg
for row in "5 1 1 1" "4 0 1 1" "2 1 0 0" "0 0 0 0"; do
  set -- $row
  printf '[Desktop]\nOrbeskStart=0\n[ErrorHandling]\nErrorAction=%s\n' "$1" > VORN.INI
  rm -f VornErr.log
  timeout 20 "$vorn" -C"$dir" bad.prg > out 2> err; check "action $1 status" "$4" $?
  check "action $1 output" "before" "$(tr -d '\n' < out)"
  check "action $1 log entries" "$2" "$(grep -c '^Data type mismatch' VornErr.log 2>/dev/null || echo 0)"
  check "action $1 panel" "$3" "$(grep -c '^dialog: Program Alert' err)"
  # an unattended run's log says what the panel told
  check "action $1 panel text" "$3" "$(grep -c '^dialog: Program Alert: Data type mismatch.*bad.prg.* -> cancel' err)"
  # the file as this machine names it
  check "action $1 panel file" "$3" "$(grep -cF "File: $dir/bad.prg " err)"
done
# An error log that cannot be opened (a folder of that name): nothing is
# written, the log's own error is told once, and the error still shows.
mkdir -p logdir
printf '[Desktop]\nOrbeskStart=0\n[ErrorHandling]\nErrorAction=2\nErrorLogFile=logdir\n' > VORN.INI
printf 'x = 1 / "a"\ny = 1 / "b"\n' > twice.prg
timeout 20 "$vorn" -C"$dir" twice.prg > out 2> err; check "unusable log status" 0 $?
check "unusable log" "box: Program Alert: Access denied:  logdir -> 1|box: Program Alert: Data type mismatch. Expecting:  numeric -> 1" "$(paste -sd'|' err)"
check "unusable log written" "" "$(ls logdir)"
exit $fail
