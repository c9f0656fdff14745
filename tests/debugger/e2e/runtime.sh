#!/usr/bin/env bash
# A built application debugged by a debugger started by hand: vornrun
# connects to the waiting debugger's pipe, reports its lines (passed: no
# source window is open), ends its program (notice 6) and its session
# (notice 7); the debugger stays and the next vornrun connects to the same
# pipe.
# Arguments: vorn, vorndebug, vornrun.
. "$(dirname "$0")/../../terminal/common.bash"
export XDG_RUNTIME_DIR="$dir/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
debugger=$2
vornrun=$3
printf 'x = 1\n? "ran", x\n' > app.prg
printf 'COMPILE app\nBUILD app TO myapp\n' | "$vorn" > out 2> err
check "build" "0|" "$?|$(cat err)"
mkdir -p dbg
for f in "$(dirname "$debugger")"/*; do
  [ -f "$f" ] && { ln "$f" dbg/ 2>/dev/null || cp "$f" dbg/; }
done
export VORN_DEBUGGER_LOG="$dir/log"
printf 'await notice 7\nawait notice 7\nquit\n' > script
VORN_DEBUGGER_SCRIPT="$dir/script" dbg/vorndebug > dbgout 2> dbgerr & debuggerpid=$!
# The pipe is served once its socket is there (probing its lock could
# take the lock from under the server that is about to claim it).
for _ in $(seq 200); do
  [ -S "$XDG_RUNTIME_DIR/vorn/pipe-DEBUGGER" ] && break
  sleep 0.05
done
timeout 60 "$vornrun" myapp.exe > out1 2> err1
timeout 60 "$vornrun" myapp.exe > out2 2> err2
wait $debuggerpid
check "two sessions" "0|ran          1|ran          1|notice 0: - line 0 level 0 running
notice 0: - line 0 level 0 running
notice 6: - line 0 level 0 running
notice 7: - line 0 level 0 running
notice 0: - line 0 level 0 running
notice 0: - line 0 level 0 running
notice 6: - line 0 level 0 running
notice 7: - line 0 level 0 running" "$?|$(grep ran out1)|$(grep ran out2)|$(cat "$VORN_DEBUGGER_LOG")"
exit $fail
