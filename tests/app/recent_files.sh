#!/usr/bin/env bash
# Recent files across starts of the frame: a program named on the command
# line is listed in VORN.INI's [RecentFiles] at once, with the run action
# (4); the next start puts its own file first and keeps the earlier one
# after it; a program that is not there is listed nowhere; a program run
# at the command level (here by the terminal front end, as DO typed in the
# command window is) is listed the same way, once.
. "$(dirname "$0")/../terminal/common.bash"
export VORN_UI=headless VORN_EXIT_WHEN_IDLE=1 VORN_TEST_UI=1
printf '[Desktop]\nSplashScreen=0\nOrbeskStart=0\n[Navigator]\nOpen=0\n[ErrorHandling]\nErrorAction=5\n' > VORN.INI
printf '? "first"\n' > first.prg
printf '? "second"\n' > second.prg
timeout 20 "$vorn" -C"$dir" first.prg > out 2> err; check "first start" "0 first" "$? $(tr -d '\n' < out)"
recent() { sed -n '/^\[RecentFiles\]/,/^\[/p' VORN.INI | grep -E '^[0-9]+=' | sed "s|$dir/||" | tr -d '\r' | tr '\n' ' '; }
check "listed after the first" "0=first.prg,4 " "$(recent)"
timeout 20 "$vorn" -C"$dir" second.prg > out 2> err; check "second start" "0 second" "$? $(tr -d '\n' < out)"
check "listed after the second" "0=second.prg,4 1=first.prg,4 " "$(recent)"
timeout 20 "$vorn" -C"$dir" missing.prg > out 2> err
check "a missing program is not listed" "0=second.prg,4 1=first.prg,4 " "$(recent)"
printf '? "third"\n' > third.prg
VORN_UI= timeout 20 "$vorn" -C"$dir" third.prg > out 2> err; check "terminal run" "0 third" "$? $(tr -d '\n' < out)"
check "listed after the terminal run" "0=third.prg,4 1=second.prg,4 2=first.prg,4 " "$(recent)"
timeout 20 "$vorn" -C"$dir" third.prg > out 2> err
check "listed once" "0=third.prg,4 1=second.prg,4 2=first.prg,4 " "$(recent)"
exit $fail
