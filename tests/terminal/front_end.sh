#!/usr/bin/env bash
# The front end comes from VORN_UI: unset or "terminal" runs the terminal
# one (also with a DISPLAY set); a name of no front end is refused with one
# line on standard error and exit status 1, before anything runs.
. "$(dirname "$0")/common.bash"
printf '? "ran"\n' > p.prg
# VORN_UI%EXPECTED STANDARD ERROR (one case a line; output must stay empty)
while IFS='%' read -r ui expected; do
  VORN_UI=$ui "$vorn" p.prg > out 2> err; check "VORN_UI=$ui status" 1 $?
  check "VORN_UI=$ui message" "$expected" "$(cat err)"
  check "VORN_UI=$ui output" "" "$(cat out)"
done <<'CASES'
curses%VORN_UI=curses: no such front end (terminal, headless or x11)
CASES
check "VORN_UI=terminal" "ran" "$(VORN_UI=terminal DISPLAY=:99 "$vorn" p.prg 2>&1 | tr -d '\n')"
check "DISPLAY alone" "ran" "$(env -u VORN_UI DISPLAY=:99 "$vorn" p.prg 2>&1 | tr -d '\n')"
exit $fail
