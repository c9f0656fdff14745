#!/usr/bin/env bash
# A program debugged end to end: DEBUG in vorn starts the debugger program
# found beside it (here a fake that logs what the engine sends and plays a
# script of commands at the stops it names), reports each line with its
# source name, line and call depth, answers the debugger's questions about
# the stopped program, hears of errors, exceptions and the end of the run,
# and goes on without the debugger when it ends the link or goes away.
# Arguments: vorn, the fake debugger.
fake=$2
. "$(dirname "$0")/../../terminal/common.bash"
export XDG_RUNTIME_DIR="$dir/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# The program folder: the program, what it loads beside it, and the fake
# in the debugger program's place.
mkdir -p prog
for f in "$(dirname "$vorn")"/*; do
  [ -f "$f" ] && { ln "$f" prog/ 2>/dev/null || cp "$f" prog/; }
done
# A file of its own (never written through a link to the real program).
rm -f prog/vorndebug
printf '#!/bin/sh\nexec "%s" "$@"\n' "$fake" > prog/vorndebug
chmod +x prog/vorndebug
export FAKE_LOG="$dir/log"
# run SCRIPT: DEBUG dbg.prg with the fake playing SCRIPT.
run() {
  : > "$FAKE_LOG"
  printf '%s\n' "$1" > script
  FAKE_SCRIPT="$dir/script" timeout 30 prog/vorn < input > out 2> err
}
cat > dbg.prg <<'PRG'
n = 41
x = "abc"
DO inner WITH 2
? "done", n
PROCEDURE inner(k)
LOCAL loc
loc = k * 10
n = n + 1
RETURN
PRG
echo 'DEBUG dbg.prg' > input
run ""
check "every line" "start dbg.prg
stop dbg.prg 1 depth 1
stop dbg.prg 2 depth 1
stop dbg.prg 3 depth 1
stop dbg.prg 5 depth 2
stop dbg.prg 6 depth 2
stop dbg.prg 7 depth 2
stop dbg.prg 8 depth 2
stop dbg.prg 9 depth 2
stop dbg.prg 4 depth 1
finished
end of link" "$(cat "$FAKE_LOG")"
check "every line: output" "done         42" "$(grep done out)"

# The compiled file reports its source's name; the stopped program is
# looked at and changed.
run "8 eval n+
8 eval 42
8 eval k * 10
8 eval x
8 eval LEN(x)
8 raw n +
8 assignable n
8 assignable THIS.name
8 assignable a.b.c
8 assignable n+1
8 assignable 5
8 watch n * 2
8 cond n > 1
8 cond n > 100
8 cond 1 +
8 run n = 100
8 junk
8 lines dbg.pro
8 lines missing.pro
8 stack
4 vars"
check "inspection" "eval n = 41
eval 42 = 42
eval k * 10 = 20
eval x = \"abc\"
eval LEN(x) = ???
eval Syntax error.
assignable n 1
assignable THIS.name 1
assignable a.b.c 1
assignable n+1 0
assignable 5 0
watch n * 2 -> handle 82
freed 3
cond n > 1 -> handle T
cond n > 100 -> handle F
cond 1 + -> none Syntax error
run []
lines 10 1 2 3 4 5 5 6 7 8 9
lines
frame dbg.prg 8 INNER()
frame dbg.prg 4 DBG()" "$(grep -v '^stop\|^start\|^finished\|^end of link' "$FAKE_LOG" | grep -v '^var ' | grep -v '^vars')"
check "inspection: the change" "done        101" "$(grep done out)"
check "inspection: variables" "var N = 101
var X = \"abc\"" "$(grep '^var ' "$FAKE_LOG")"

# Ending the link lets the program run on without the debugger; a broken
# pipe does the same; stopping the program ends it.
run "2 end"
check "end" "stop dbg.prg 1 depth 1
stop dbg.prg 2 depth 1
ended the link
broken|done         42" "$(grep -v start "$FAKE_LOG")|$(grep done out)"
run "2 hangup"
check "hangup" "done         42" "$(grep done out)"
run "7 abort"
check "abort" "stopped the program|" "$(grep stopped "$FAKE_LOG")|$(grep done out)"

# Scopes: a routine's own PRIVATE variables, and its caller's as the caller
# sees them (the routine's PRIVATE p hides the caller's; o, made by the
# program, is its private); an object's members.
cat > scope.prg <<'PRG'
PRIVATE p
p = "outer"
o = NEW Object()
o.colour = "red"
DO inner
PROCEDURE inner
PRIVATE p, q
p = "inner"
q = 1
RETURN
PRG
echo 'DEBUG scope.prg' > input
run "10 privates
10 callerprivates
10 callervars
10 members O"
check "scopes" "privates Q = 1
privates P = \"inner\"
privates 2 closed 2
callerprivates O = object
callerprivates P = \"outer\"
callerprivates 2 closed 2
callervars P = \"outer\"
callervars O = object
callervars 2 closed 2
members COLOUR = \"red\"
members 1 closed 2
released 3" "$(grep '^privates\|^caller\|^members\|^released' "$FAKE_LOG")"

# While it waits at a stop the engine keeps its windows working: a timer's
# handler runs (and is not stopped at) before the stopped line goes on.
cat > tim.prg <<'PRG'
PUBLIC t
t = NEW Timer()
t.interval = 0.1
t.onTimer = {|| Tick()}
t.enabled = .T.
x = 1
? "after"
t.enabled = .F.
FUNCTION Tick
? "tick"
t.enabled = .F.
RETURN .T.
PRG
echo 'DEBUG tim.prg' > main.prg
: > "$FAKE_LOG"
: > script
FAKE_HOLD_LINE=7 FAKE_HOLD_MS=700 FAKE_SCRIPT="$dir/script" VORN_UI=headless VORN_EXIT_WHEN_IDLE=1 \
  timeout 30 prog/vorn main.prg > out 2> err
check "windows alive" "tick|after|" "$(grep -v '^$' out | paste -sd'|')|$(grep -c 'tim.prg 1[0-2] ' "$FAKE_LOG" | grep -v '^0$')"

# What the program writes goes with the next stop.
printf 'n = 41\n? "said", n\nx = 2\n' > said.prg
echo 'DEBUG said.prg' > input
run ""
check "trace" "stop said.prg 3 depth 1 trace [said         41]" "$(grep trace "$FAKE_LOG")"

# Errors and exceptions reach the debugger.
cat > err.prg <<'PRG'
ON ERROR ? "handled", ERROR()
y = "a" / 2
ON ERROR
TRY
   THROW NEW Exception()
CATCH (Exception e)
   ? "caught"
ENDTRY
y = "a" / 3
PRG
echo 'DEBUG err.prg' > input
run ""
check "errors" "error err.prg 2 own 1 box 1: Error handler: ? \"handled\", ERROR()
error err.prg 5 own 1 box 1: Exception thrown: EXCEPTION
error err.prg 9 own 0 box 0: Data type mismatch. Expecting:  numeric" "$(grep '^error' "$FAKE_LOG")"
# Without the debugger program beside vorn, DEBUG says so and runs nothing.
rm prog/vorndebug
timeout 30 prog/vorn < input > out 2> err
check "no debugger" "1|File does not exist:  $dir/prog/VORNDEBUG.exe" "$?|$(grep -oh 'File does not exist: .*' out err | head -1)"
exit $fail
