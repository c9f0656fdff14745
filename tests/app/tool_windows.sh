#!/usr/bin/env bash
# Tool windows across starts of the frame: the command window that was open
# when the environment ended (File > Exit) opens again at the next start;
# one the user closed stays closed at the start after. The start-up program
# runs through the open command window, whose title shows it running.
. "$(dirname "$0")/../terminal/common.bash"
export VORN_UI=headless VORN_EXIT_WHEN_IDLE=1 VORN_TEST_UI=1
printf '[Desktop]\nSplashScreen=0\nOrbeskStart=0\n[Navigator]\nOpen=0\n[ErrorHandling]\nErrorAction=5\n' > VORN.INI
printf '? TESTUI("windows")\nTESTUI("framecommand", 2102)\n? TESTUI("windows")\nTESTUI("framecommand", 57665)\n' > open.prg
printf '? TESTUI("windows")\nTESTUI("framecommand", 2029)\n? TESTUI("windows")\nTESTUI("framecommand", 57665)\n' > close.prg
printf '? TESTUI("windows")\n' > look.prg
run() { timeout 20 "$vorn" -C"$dir" "$1" 2> err | tr -d '\r' | sed '/^$/d' | tr '\n' ' '; }
check "opened, then Exit" "Results Command|Results" "$(run open.prg)"
check "open again at the next start, then closed" "Command - running CLOSE|Results Results" "$(run close.prg)"
check "closed by the user, not opened" "Results" "$(run look.prg)"
exit $fail
