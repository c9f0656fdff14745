#!/usr/bin/env bash
# A built application's results window (the frame's output window) is not
# open at start unless its settings' [CommandWindow] Open says so: a form
# the start-up program opens is the frame's only window then; output the
# program writes shows the results window. Arguments: vorn, vornrun.
vornrun=$2
. "$(dirname "$0")/../terminal/common.bash"
cat > shown.prg <<'PRG'
PUBLIC f, t
f = NEW Form()
f.text = "Shown"
f.open()
* The frame shows once the start-up program has run: the windows are
* looked at from a timer, before and after the program writes a line.
t = NEW Timer()
t.interval = 0.2
t.onTimer = {; t.enabled = .F.; LookAtWindows()}
t.enabled = .T.

PROCEDURE LookAtWindows
  before = TESTUI("windows")
  ? "windows", before
  after = TESTUI("windows")
  f.close()
  ? "then", after
PRG
printf 'COMPILE shown\nBUILD shown TO shown\n' | "$vorn" > out 2> err
check "build" "0|" "$?|$(cat err)"
run() {
  VORN_UI=headless VORN_TEST_UI=1 timeout 20 "$vornrun" shown.exe > out 2> err
  echo "$?|$(tr -d '\r' < out)|$(cat err)"
}
check "closed at start" $'0|\nwindows Shown\nthen Shown|Results|' "$(run)"
rm -f shown.INI shown.ini
printf '[CommandWindow]\nOpen=1\n' > shown.INI
check "open by the setting" $'0|\nwindows Shown|Results\nthen Shown|Results|' "$(run)"
exit $fail
