#!/usr/bin/env bash
# The debugger program end to end: vorn's DEBUG starts the real vorndebug
# beside it (-d and the pipe number), which runs headless with a script of
# steps and logs every notice it handles and every state step: the first
# line stops, F8 steps over a procedure call, F7 into it, Shift+F8 out of
# it, F9 runs to the end (notice 6, the debugger stays for the next run,
# which stops at its first line again), stop program ends the program and
# vorn goes on, a run-time error stops at its line, and a debugger whose
# engine goes away while stopped closes.
# Arguments: vorn, vorndebug.
. "$(dirname "$0")/../../terminal/common.bash"
. "$(dirname "$0")/../debug_vorn.bash"
cat > dbg.prg <<'PRG'
* The debugger's fixture
x = 1
DO inner WITH 2
x = x + 1
FOR i = 1 TO 2
   x = x + i
NEXT
? "done", x
PROCEDURE inner(k)
LOCAL loc
loc = k * 10
RETURN
PRG

debug "await stop
state
key F8
await stop
key F7
await stop
key F8
await stop
key Shift+F8
await stop
key F8
await stop
key F9
await notice 6
await stop
state
key F9
await notice 6" "DEBUG dbg.prg
DEBUG dbg.prg"
check "stepping" "notice 5: dbg.prg line 0 level 0 running
notice 0: dbg.prg line 2 level 1 stopped
state: dbg.prg line 2 level 1 stopped
notice 0: dbg.prg line 3 level 1 stopped
notice 0: dbg.prg line 9 level 2 stopped
notice 0: dbg.prg line 10 level 2 stopped
notice 0: dbg.prg line 0 level 2 running
notice 0: dbg.prg line 0 level 2 running
notice 0: dbg.prg line 4 level 1 stopped
notice 0: dbg.prg line 5 level 1 stopped
notice 0: dbg.prg line 0 level 1 running
notice 0: dbg.prg line 0 level 1 running
notice 0: dbg.prg line 0 level 1 running
notice 0: dbg.prg line 0 level 1 running
notice 0: dbg.prg line 0 level 1 running
notice 0: dbg.prg line 0 level 1 running
notice 0: dbg.prg line 0 level 1 running
notice 0: dbg.prg line 0 level 1 running
notice 6: dbg.prg line 0 level 0 running
notice 5: dbg.prg line 0 level 0 running
notice 0: dbg.prg line 2 level 1 stopped
state: dbg.prg line 2 level 1 stopped" "$(sed -n 1,22p "$VORN_DEBUGGER_LOG")"
check "stepping: the second run ends, then the link" "notice 6: dbg.prg line 0 level 0 running
notice 1: dbg.prg line 0 level 0 running|done          5
done          5|0" "$(tail -2 "$VORN_DEBUGGER_LOG")|$(grep done out)|$?"

# Stop program ends the program; vorn goes on with its next line.
debug "await stop
command 8052
await notice 1" "DEBUG dbg.prg
? \"back\""
check "stop program" "notice 5: dbg.prg line 0 level 0 running
notice 0: dbg.prg line 2 level 1 stopped
notice 6: dbg.prg line 0 level 0 running
notice 1: dbg.prg line 0 level 0 running|back" "$(cat "$VORN_DEBUGGER_LOG")|$(cat out | tr -d '\n')"

# A run-time error stops at its line; running on lets the engine report it.
cat > err.prg <<'PRG'
* An error at line 4
x = 1
y = 2
z = "a" / 2
? "after", x
PRG
debug "await stop
command 8051
await stop
state
command 8051
await notice 1" "DEBUG err.prg"
check "error" "notice 5: err.prg line 0 level 0 running
notice 0: err.prg line 2 level 1 stopped
notice 0: err.prg line 0 level 1 running
notice 4: err.prg line 4 level 1 stopped
state: err.prg line 4 level 1 stopped
notice 1: err.prg line 0 level 1 running|1" "$(cat "$VORN_DEBUGGER_LOG")|$(grep -c 'error 163' err)"

# An exception stops with the engine's text in a box captioned "Program
# Error"; with [Options] ShowExceptions off it does not stop.
cat > exc.prg <<'PRG'
* Exceptions
x = 1
TRY
   THROW NEW Exception()
CATCH (Exception e)
   ? "caught"
ENDTRY
PRG
debug "await stop
command 8051
await stop
state
command 8051
await notice 1" "DEBUG exc.prg"
check "exception" "state: exc.prg line 4 level 1 stopped|box: Program Error: Exception thrown: EXCEPTION -> 1|caught" \
  "$(grep state "$VORN_DEBUGGER_LOG")|$(grep 'box: ' err)|$(grep caught out)"
printf '[Options]\nShowExceptions=0\n' > prog/VORNDEBUG.INI
debug "await stop
command 8051
await notice 1" "DEBUG exc.prg"
check "exception not shown" "notice 0: exc.prg line 2 level 1 stopped
notice 4: exc.prg line 0 level 1 running||caught" \
  "$(grep -E 'stopped|notice 4' "$VORN_DEBUGGER_LOG")|$(grep 'box: ' err)|$(grep caught out)"
rm prog/VORNDEBUG.INI

# Closing the debugger while it holds a stop lets the program run on.
debug "await stop
quit" "DEBUG dbg.prg"
check "closed while stopped" "notice 5: dbg.prg line 0 level 0 running
notice 0: dbg.prg line 2 level 1 stopped|done          5" "$(cat "$VORN_DEBUGGER_LOG")|$(grep done out)"

# The engine killed while the debugger holds it at a stop: the debugger's
# idle check finds the pipe broken, lets the stop go and closes.
: > "$VORN_DEBUGGER_LOG"
printf 'await stop\nawait notice 9\n' > script
mkfifo input
VORN_DEBUGGER_SCRIPT="$dir/script" prog/vorn < input > out 2> err & vornpid=$!
exec 3> input
echo 'DEBUG dbg.prg' >&3
for _ in $(seq 200); do grep -q stopped "$VORN_DEBUGGER_LOG" && break; sleep 0.05; done
debuggerpid=$(pgrep -P $vornpid vorndebug)
kill -9 $vornpid
wait $vornpid 2>/dev/null
exec 3>&-
gone=no
for _ in $(seq 200); do kill -0 "$debuggerpid" 2>/dev/null || { gone=yes; break; }; sleep 0.05; done
check "engine gone" "notice 0: dbg.prg line 2 level 1 stopped|yes" "$(tail -1 "$VORN_DEBUGGER_LOG")|$gone"
exit $fail
