#!/usr/bin/env bash
# The application frame, headless, with the test settings file: it starts,
# idles and ends; a start-up file reaches the frame and runs; with OrbeskStart
# on and no Orbesk files the message is shown and start-up goes on; x11
# without a display and a missing language library end with status 1.
. "$(dirname "$0")/../terminal/common.bash"
export VORN_UI=headless VORN_EXIT_WHEN_IDLE=1
ini='[Desktop]
SplashScreen=0
OrbeskStart=0
[Navigator]
Open=0
[ErrorHandling]
ErrorAction=5'
printf '%s\n' "$ini" > VORN.INI
printf '? "ran x"\n' > x.prg
timeout 20 "$vorn" -C"$dir" > out 2> err; check "idle start status" 0 $?
check "idle start output" "" "$(cat out err)"
# The editor's search text of the last run is forgotten at the start.
printf '%s\n[ScrivoEditor]\nTempSearchString=abc\n' "$ini" > VORN.INI
timeout 20 "$vorn" -C"$dir" > out 2> err; check "search text status" 0 $?
check "search text forgotten" 0 "$(grep -c TempSearchString VORN.INI)"
printf '%s\n' "$ini" > VORN.INI
timeout 20 "$vorn" -C"$dir" x.prg > out 2> err; check "start-up file status" 0 $?
check "start-up file output" "ran x" "$(tr -d '\n' < out)"
# The status bar's switch: a change flips it, the same value leaves it; a
# status text goes to the message pane, not to the output.
printf '? _app.statusBar\n_app.statusBar = .f.\n? _app.statusBar\n_app.statusBar = .f.\n? _app.statusBar\n_app.statusBar = .t.\n? _app.statusBar\nSET MESSAGE TO "Hi"\n' > s.prg
timeout 20 "$vorn" -C"$dir" s.prg > out 2> err; check "status bar switch status" 0 $?
check "status bar switch" "true false false true" "$(tr '\n' ' ' < out | xargs)"
check "status bar switch errors" "" "$(cat err)"
# The frame as _app.frameWin: its handle, caption, visibility and window
# state read and set (a state other than 1 or 2 restores it); hWnd and
# frameWin itself are read-only.
cat > f.prg <<'PRG'
f = _app.frameWin
? f.className, f.hWnd > 0, f.text
f.text = "Mine"
? _app.frameWin.text, f.visible, f.windowState
f.windowState = 1
? f.windowState
f.windowState = 7
? f.windowState
f.visible = .f.
? f.visible
f.visible = .t.
? f.visible
try
  f.hWnd = 5
catch (exception e)
  ? e.code
endtry
try
  _app.frameWin = 5
catch (exception e)
  ? e.code
endtry
PRG
timeout 20 "$vorn" -C"$dir" f.prg > out 2> err; check "frameWin status" 0 $?
check "frameWin" "FRAMEWINDOW true VORN Mine true 2 1 0 false true 282 282" "$(tr '\n' ' ' < out | xargs)"
check "frameWin errors" "" "$(cat err)"
# Class files of [CustomClasses]: cc0 and cc5 both load with cc1 to cc4
# missing; one that fails to load is reported and skipped.
printf 'class CcZero\n  this.tag = "zero"\nendclass\n' > a.cc
printf 'class CcFive\n  this.tag = "five"\nendclass\n' > b.cc
printf 'o = new CcZero()\np = new CcFive()\n? o.tag, p.tag\n' > y.prg
printf '%s\n[CustomClasses]\ncc0=a.cc\ncc2=nosuch.cc\ncc5=b.cc\n' "$ini" > VORN.INI
timeout 20 "$vorn" -C"$dir" y.prg > out 2> err
check "custom classes" "zero five" "$(tr -d '\n' < out)"
check "custom class that fails" "box: Program Alert: File does not exist:  nosuch.cc -> 1" "$(cat err)"
grep -q "nosuch.cc" VornErr.log; check "custom class error logged" 0 $?
printf '%s\n' "$ini" | sed 's/OrbeskStart=0/OrbeskStart=1/' > VORN.INI
timeout 20 "$vorn" -C"$dir" > out 2> err; check "no Orbesk status" 0 $?
check "no Orbesk message" "box: VORN: File does not exist :Orbesk:Orbesk.wfo -> 1" "$(cat err)"
# A fault (the test hook raises SIGSEGV at the first idle): with crash
# protection status 1, by error action a crash entry in the error log
# (2, 3, 5) and the crash text on standard error (4, 5); with -X the
# signal ends the process.
for row in "0 0 0" "2 1 0" "4 0 1" "5 1 1"; do
  set -- $row
  printf '%s\n' "$ini" | sed "s/ErrorAction=5/ErrorAction=$1/" > VORN.INI
  rm -f VornErr.log
  VORN_TEST_SIGSEGV=1 timeout 20 "$vorn" -C"$dir" > out 2> err; check "crash status, action $1" 1 $?
  check "crash entries, action $1" "$2" "$(cat VornErr.log 2> /dev/null | grep -c 'A fatal error')"
  check "crash told, action $1" "$3" "$(grep -c 'A fatal error' err)"
done
printf '%s\n' "$ini" > VORN.INI
# (In a sanitizer build the sanitizer's own handler would take the signal.)
ASAN_OPTIONS=handle_segv=0 VORN_TEST_SIGSEGV=1 timeout 20 "$vorn" -X -C"$dir" > out 2> err
check "crash with -X" $((128 + 11)) $?
VORN_EXIT_WHEN_IDLE=0 VORN_UI=x11 DISPLAY= timeout 20 "$vorn" -C"$dir" > out 2> err; check "x11 without a display" 1 $?
check "x11 message" "VORN_UI=x11: no display to open (DISPLAY is not set)" "$(cat err)"
# A settings file that cannot be read (a folder of that name): one line
# naming it, the defaults, and the frame starts.
mkdir -p bad/VORN.INI
timeout 20 "$vorn" -C"$dir/bad" > out 2> err; check "unreadable settings status" 0 $?
check "unreadable settings line" 1 "$(grep -c 'bad.VORN.INI cannot be read' err)"
# VORN_EXIT_WHEN_IDLE other than 1 is ignored: the frame keeps running.
VORN_EXIT_WHEN_IDLE=2 timeout 2 "$vorn" -C"$dir" > out 2> err; check "VORN_EXIT_WHEN_IDLE=2" 124 $?
# File > Exit ends the frame as its close box does (no idle end here: the
# run ends only through the command).
printf 'KEYBOARD "{ALT+F}"\n' > exit.prg
printf 'menu 57665\n' > answers.txt
VORN_EXIT_WHEN_IDLE=0 VORN_ANSWERS=answers.txt timeout 10 "$vorn" -C"$dir" exit.prg > out 2> err
check "File > Exit status" 0 $?
check "File > Exit chosen" 1 "$(grep -c 'menu: .*-> 57665' err)"
rm -f answers.txt
# Without its language library beside it the program cannot start.
cp "$vorn" ./vorn-alone
timeout 20 ./vorn-alone -C"$dir" > out 2> err; check "no language library status" 1 $?
case "$(cat out err)" in
  *"loading resource file VORN_??.DLL"*"Cannot start VORN."*) ;;
  *) check "no language library message" "Error (...) loading resource file VORN_??.DLL" "$(cat out err)" ;;
esac
exit $fail
