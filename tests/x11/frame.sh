#!/usr/bin/env bash
# The application frame on X11 under an Xvfb of its own: VORN_UI=x11 maps
# the main frame's window with the caption of resource 1100 (the start-up
# program asks the probe while the frame is up) and ends with status 0 when
# it goes idle; a program named on the command line runs and its QUIT ends
# the frame. Skips (77) without Xvfb.
set -u
vorn=$1 probe=$2
. "$(dirname "$0")/xvfb.bash"
cd "$work"
quiet_vorn_ini
printf 'RUN %s geometry VORN > found.txt\n' "$probe" > x.prg
DISPLAY=":$number" VORN_UI=x11 VORN_EXIT_WHEN_IDLE=1 timeout 30 "$vorn" -C"$work" x.prg > out 2> err
code=$?
failed=0
[ "$code" -eq 0 ] || { echo "FAIL exit status $code: $(cat out err)"; failed=1; }
if grep -q 'mapped' found.txt 2>/dev/null; then
  echo "ok frame mapped: $(cat found.txt)"
else
  echo "FAIL no mapped window named VORN: $(cat found.txt 2>/dev/null) $(cat err)"
  failed=1
fi
# A program named on the command line runs through its file action and
# its QUIT ends the frame with status 0; its output goes to the frame's
# output window, not to standard output.
printf '? "hello"\nQUIT\n' > hello.prg
DISPLAY=":$number" VORN_UI=x11 timeout 30 "$vorn" -C"$work" hello.prg > out 2> err
code=$?
if [ "$code" -eq 0 ] && [ ! -s out ]; then
  echo "ok hello.prg ran and QUIT ended the frame"
else
  echo "FAIL hello.prg: status $code, output $(cat out err)"
  failed=1
fi
exit $failed
