#!/usr/bin/env bash
# One build, both front ends: building the `vorn` target alone (what
# scripts/run.sh does on a fresh clone) builds the language library beside
# it and the X11 back end where the loader looks for it, and the built
# program starts headless and runs a program.
. "$(dirname "$0")/../terminal/common.bash"
folder=$(dirname "$vorn")
build=$(cd "$folder/../.." && pwd)
# The commands that building the target alone runs.
commands=$(ninja -C "$build" -t commands programs/vorn/vorn 2> /dev/null)
check "vorn builds its language library" 1 "$(grep -c 'vorn_resource_compiler .*VORN_EN.DLL' <<< "$commands")"
if [ -f "$build/host/x11/libvorn_x11.so" ]; then
  check "vorn builds the X11 back end" 1 "$(grep -c -- '-o host/x11/libvorn_x11.so' <<< "$commands")"
fi
printf '[Desktop]\nSplashScreen=0\nOrbeskStart=0\n[Navigator]\nOpen=0\n' > VORN.INI
printf '? "started", 6 * 7\n' > x.prg
VORN_UI=headless VORN_EXIT_WHEN_IDLE=1 timeout 20 "$vorn" -C"$dir" x.prg > out 2> err
check "headless status" 0 $?
check "headless output" "started         42" "$(tr -d "\n" < out)"
check "headless errors" "" "$(cat err)"
exit $fail
