#!/usr/bin/env bash
# The one type-ahead queue of the frame, headless: KEYBOARD's keys are what
# NEXTKEY() and INKEY() read; ON KEY LABEL F5 takes F5 and its key-up and
# runs once; a catch-all ON KEY runs once and leaves the key for the
# program; with SET TYPEAHEAD TO 0 no ON KEY runs.
. "$(dirname "$0")/../terminal/common.bash"
export VORN_UI=headless VORN_EXIT_WHEN_IDLE=1
printf '[Desktop]\nSplashScreen=0\nOrbeskStart=0\n[Navigator]\nOpen=0\n[ErrorHandling]\nErrorAction=5\n' > VORN.INI
cat > keys.prg <<'PRG'
KEYBOARD "ab"
? NEXTKEY(), NEXTKEY(2)
? INKEY(), INKEY(), INKEY()
ON KEY LABEL F5 ? "five"
KEYBOARD "{F5}x"
DO Spin
? "after", INKEY(), INKEY()
ON KEY LABEL F5
ON KEY ? "any"
KEYBOARD "y"
DO Spin
? "then", INKEY(), INKEY()
ON KEY
SET TYPEAHEAD TO 0
ON KEY ? "none"
KEYBOARD "z"
DO Spin
? "last", INKEY()
PROCEDURE Spin
  i = 0
  DO WHILE i < 2000
    i = i + 1
  ENDDO
RETURN
PRG
timeout 20 "$vorn" -C"$dir" keys.prg > out 2> err; check "status" 0 $?
check "keys" "
        97         98
        97         98          0
five
after        120          0
any
then        121          0
last        122" "$(cat out err)"
exit $fail
