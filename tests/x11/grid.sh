#!/usr/bin/env bash
# A grid window on X11 under an Xvfb of its own: its first row on the
# display against the window's own surface. Skips (77) without Xvfb.
set -u
program=$1 probe=$2
. "$(dirname "$0")/xvfb.bash"
cd "$work" && DISPLAY=":$number" VORN_UI=x11 timeout 30 "$program" "$probe"
