#!/usr/bin/env bash
# A BROWSE form in a built application stays open on Escape (the form
# builder sets its escExit to false there, where the development
# environment leaves it true). Arguments: vorn, vornrun.
vornrun=$2
. "$(dirname "$0")/../terminal/common.bash"
cat > people.prg <<'PRG'
PUBLIC t
IF .NOT. FILE("people.dbf")
  CREATE TABLE people (name CHAR(10))
  INSERT INTO people (name) VALUES ("Ann")
ENDIF
USE people
BROWSE
* Looked at from a timer: a built application's frame shows once its
* start-up program has run.
t = NEW Timer()
t.interval = 0.2
t.onTimer = {; t.enabled = .F.; PressEscape()}
t.enabled = .T.

PROCEDURE PressEscape
  f = TESTUI("focus").form
  ? "escExit", f.escExit
  done = TESTUI("keys", "{ESC}")
  ? "after Escape", TESTUI("windows")
  f.close()
PRG
printf 'COMPILE people\nBUILD people TO people\n' | "$vorn" > out 2> err
check "build" "0|" "$?|$(cat err)"
VORN_UI=headless VORN_TEST_UI=1 timeout 20 "$vornrun" people.exe > out 2> err
check "vornrun" $'0|\nescExit false\nafter Escape PEOPLE|Results|' "$?|$(tr -d '\r' < out)|$(cat err)"
exit $fail
