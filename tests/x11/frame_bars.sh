#!/usr/bin/env bash
# The main frame with its tool bar and status bar against an Xvfb of its own:
# the screen shows what the frame's surface holds. Skips (77) without Xvfb.
set -u
program=$1 probe=$2
. "$(dirname "$0")/xvfb.bash"
cd "$work" && DISPLAY=":$number" VORN_UI=x11 timeout 30 "$program" "$probe"
