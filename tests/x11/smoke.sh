#!/usr/bin/env bash
# Runs the X11 smoke program against an Xvfb of its own (1024 x 768 x 24 on
# a free display number), then checks the two runs without a display: a
# headless run never loads the X11 back end, and VORN_UI=x11 without
# DISPLAY ends with one line on standard error and exit code 1. Skips (77)
# without Xvfb.
set -u
smoke=$1 probe=$2
. "$(dirname "$0")/xvfb.bash"
# The desktop's opener, as ShellExecute finds it on PATH: it says what it got.
mkdir "$work/bin"
printf '#!/bin/sh\nprintf "%%s\\n" "$1" > opened.txt\n' > "$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
failed=0
(cd "$work" && PATH="$work/bin:$PATH" DISPLAY=":$number" VORN_UI=x11 "$smoke" "$probe") || failed=1

if out=$(env -u DISPLAY VORN_UI=headless "$smoke" --maps); then
  echo "ok headless run: $out"
else
  echo "FAIL headless run: $out"
  failed=1
fi
env -u DISPLAY VORN_UI=x11 "$smoke" "$probe" >"$work/out" 2>"$work/err"
code=$?
lines=$(wc -l <"$work/err")
if [ "$code" -eq 1 ] && [ "$lines" -eq 1 ] && grep -q 'display' "$work/err"; then
  echo "ok no display: $(cat "$work/err")"
else
  echo "FAIL no display: exit $code, $lines lines: $(cat "$work/err")"
  failed=1
fi
exit $failed
