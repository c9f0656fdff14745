#!/usr/bin/env bash
# The debugger program started by hand, headless with a script: its main
# frame with empty settings (70% by 60% of the 1024 x 768 screen, centred),
# the source windows (400 by 200 at the origin, then cascading by a quarter
# of the logical inch, or pages of one frame with tabbed windows), the -C
# settings folder and the -F program opened at start, and the starts that
# end at once: a missing -F file, no resource library, a second free-standing
# start (which brings the first one forward); the language of the
# resource library from VORN.INI.
# Arguments: vorn, vorndebug.
. "$(dirname "$0")/../../terminal/common.bash"
export XDG_RUNTIME_DIR="$dir/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
debugger=$2
mkdir -p prog cfg
for f in "$(dirname "$debugger")"/*; do
  [ -f "$f" ] && { ln "$f" prog/ 2>/dev/null || cp "$f" prog/; }
done
export VORN_DEBUGGER_LOG="$dir/log"
for m in a b c prog; do echo '? 1' > $m.prg; done
# start SCRIPT ARGUMENTS...: the debugger with the script, its answer in rc.
start() {
  : > "$VORN_DEBUGGER_LOG"
  printf '%s\n' "$1" > script
  shift
  VORN_DEBUGGER_SCRIPT="$dir/script" timeout 60 prog/vorndebug "$@" > out 2> err
  rc=$?
}

printf '[ScrivoEditor]\nTabbedWindow=0\n' > cfg/VORNDEBUG.INI
start "windows
open $dir/a.prg
open $dir/b.prg
open $dir/c.prg
windows
quit" "-C$dir/cfg"
check "source windows" "main 154 154 716 460 \"Tazra Vorn Debugger\" language EN
main 154 154 716 460 \"Tazra Vorn Debugger - c.prg\" language EN
source 0 0 400 200 pages 1 \"Source - a.prg\"
source 24 24 400 200 pages 1 \"Source - b.prg\"
source 48 48 400 200 pages 1 \"Source - c.prg\"|0" "$(cat "$VORN_DEBUGGER_LOG")|$rc"
check "source windows: the places kept" "Position=154 154 870 614
Position=0 0 400 200" "$(grep "^Position" cfg/VORNDEBUG.INI | tr -d '\r' | sort -r)"

# Tabbed windows: the second module is a page of the first frame. A -C
# folder without its separator names the folder; -F opens its program.
printf '[ScrivoEditor]\nTabbedWindow=1\n' > cfg/VORNDEBUG.INI
(cd "$dir" && start "open $dir/b.prg
windows
quit" "-C$dir/cfg" -Fprog)
check "tabs" "main 154 154 716 460 \"Tazra Vorn Debugger - b.prg\" language EN
source 0 0 400 200 pages 2 \"Source - b.prg\"|0" "$(cat "$VORN_DEBUGGER_LOG")|$rc"
# Close Page takes the window's page away and shows the one before it;
# on the last page the window closes.
printf '[ScrivoEditor]\nTabbedWindow=1\n' > cfg/VORNDEBUG.INI
(cd "$dir" && start "open $dir/b.prg
command 8006
windows
command 8006
windows
quit" "-C$dir/cfg" -Fprog)
check "close page" "main 154 154 716 460 \"Tazra Vorn Debugger - prog.prg\" language EN
source 0 0 400 200 pages 1 \"Source - prog.prg\"
main 154 154 716 460 \"Tazra Vorn Debugger\" language EN|0" "$(cat "$VORN_DEBUGGER_LOG")|$rc"

# Switching to tabbed windows reopens the same files as pages of one
# frame, the current one (b) last; back to one window a file (they start
# at the place the closed windows saved).
printf '[ScrivoEditor]\nTabbedWindow=0\n' > cfg/VORNDEBUG.INI
start "open $dir/a.prg
open $dir/b.prg
open $dir/c.prg
open $dir/b.prg
tabbed 1
windows
tabbed 0
windows
quit" "-C$dir/cfg"
check "tabbed switch" "main 154 154 716 460 \"Tazra Vorn Debugger - b.prg\" language EN
source 48 48 400 200 pages 3 \"Source - b.prg\"
main 154 154 716 460 \"Tazra Vorn Debugger - b.prg\" language EN
source 48 48 400 200 pages 1 \"Source - a.prg\"
source 72 72 400 200 pages 1 \"Source - c.prg\"
source 96 96 400 200 pages 1 \"Source - b.prg\"|TabbedWindow=0" \
  "$(cat "$VORN_DEBUGGER_LOG")|$(grep -a TabbedWindow cfg/VORNDEBUG.INI | tr -d '\r')"

# The recent files: one that is gone says so and changes nothing, one that
# is there opens; Open asks for a file (the answer scripted) and opens it.
printf '[ScrivoEditor]\nTabbedWindow=0\n[Recent File List]\nFile1=%s/gone.prg\nFile2=%s/c.prg\n' "$dir" "$dir" > cfg/VORNDEBUG.INI
printf 'box 1\nfile %s/b.prg\n' "$dir" > answers
VORN_ANSWERS="$dir/answers" start "command 57616
windows
command 57617
command 8001
windows
quit" "-C$dir/cfg"
check "recent and open" "main 154 154 716 460 \"Tazra Vorn Debugger\" language EN
main 154 154 716 460 \"Tazra Vorn Debugger - b.prg\" language EN
source 0 0 400 200 pages 1 \"Source - c.prg\"
source 24 24 400 200 pages 1 \"Source - b.prg\"|box: Tazra Vorn Debugger: The file $dir/gone.prg is no longer there. -> 1" \
  "$(cat "$VORN_DEBUGGER_LOG")|$(grep 'box: ' err)"

# A program file that is not there, and no resource library at all.
start "quit" -Fmissing
check "missing program" "1|box: Tazra Vorn Debugger: Invalid file name specified. -> 1" "$rc|$(grep 'box: ' err)"
mkdir bare && ln prog/vorndebug bare/
: > "$VORN_DEBUGGER_LOG"
timeout 60 bare/vorndebug > out 2> err
check "no resource library" "1|box: Tazra Vorn Debugger: Couldn't find resource file VORND_??.DLL.
Cannot start Tazra Vorn Debugger. -> 1" "$?|$(grep -A1 'box: ' err)"

# A second free-standing start brings the first one forward and ends.
: > "$VORN_DEBUGGER_LOG"
printf 'await front\nquit\n' > script
VORN_DEBUGGER_SCRIPT="$dir/script" prog/vorndebug "-C$dir/cfg" > out 2> err & first=$!
# The pipe is served once its socket is there (probing its lock could
# take the lock from under the server that is about to claim it).
for _ in $(seq 200); do
  [ -S "$XDG_RUNTIME_DIR/vorn/pipe-CSINGLEDEBUGGERFRAME" ] && break
  sleep 0.05
done
VORN_DEBUGGER_SCRIPT= VORN_DEBUGGER_LOG= timeout 60 prog/vorndebug "-C$dir/cfg" > out2 2> err2
second=$?
wait $first
check "second start" "0|0|brought to front" "$second|$?|$(cat "$VORN_DEBUGGER_LOG")"

# The language of VORN.INI in the program folder: a two-letter one is
# taken, a three-letter one passed over.
printf '[CommandSettings]\nLanguage=IT\n' > prog/VORN.INI
start "windows
quit" "-C$dir/cfg"
check "language IT" "language IT" "$(grep -o 'language ..' "$VORN_DEBUGGER_LOG")"
printf '[CommandSettings]\nLanguage=ITA\n' > prog/VORN.INI
start "windows
quit" "-C$dir/cfg"
check "language of three letters" "language EN" "$(grep -o 'language ..' "$VORN_DEBUGGER_LOG")"
exit $fail
