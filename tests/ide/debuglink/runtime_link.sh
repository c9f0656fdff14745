#!/usr/bin/env bash
# A built application waits for a debugger: vornrun reports every line to a
# debugger that waits when it starts and tells it when it is done; one
# runtime program on the machine is debugged at a time, and one killed
# while connected lets the next connect. Without a debugger it simply runs.
# Arguments: vorn, the fake debugger, vornrun.
fake=$2
vornrun=$3
. "$(dirname "$0")/../../terminal/common.bash"
export XDG_RUNTIME_DIR="$dir/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export FAKE_LOG="$dir/log"
printf 'x = 1\n? "ran", x\n' > app.prg
printf 'COMPILE app\nBUILD app TO myapp\n' | "$vorn" > out 2> err
check "build" "0|" "$?|$(cat err)"
# waitpipe: until the fake's pipe is there.
waitpipe() {
  for _ in $(seq 100); do
    [ -n "$(ls "$XDG_RUNTIME_DIR" 2>/dev/null)" ] && return 0
    sleep 0.05
  done
}

timeout 20 "$vornrun" myapp.exe > out 2> err
check "no debugger" "0|ran          1|" "$?|$(grep ran out)|$(cat err)"

: > "$FAKE_LOG"
"$fake" -d 0 & fakepid=$!
waitpipe
timeout 20 "$vornrun" myapp.exe > out 2> err
wait $fakepid
check "debugged" "ran          1|stop app.prg 1 depth 1
stop app.prg 2 depth 1
finished
client finished" "$(grep ran out)|$(cat "$FAKE_LOG")"

# Stopping the program from the debugger ends the application.
: > "$FAKE_LOG"
printf '1 abort\n' > script
FAKE_SCRIPT="$dir/script" "$fake" -d 0 & fakepid=$!
waitpipe
timeout 20 "$vornrun" myapp.exe > out 2> err
wait $fakepid
check "stopped" "|stop app.prg 1 depth 1
stopped the program
client finished" "$(grep ran out)|$(grep -v broken "$FAKE_LOG")"

# Exceptions, ON ERROR jumps and run-time errors are not reported by the
# runtime program by itself.
cat > errs.prg <<'PRG'
ON ERROR ? "handled"
y = "a" / 2
ON ERROR
TRY
   THROW NEW Exception()
CATCH (Exception e)
   ? "caught"
ENDTRY
y = "a" / 3
PRG
printf 'COMPILE errs\nBUILD errs TO errs\n' | "$vorn" > out 2> err
: > "$FAKE_LOG"
"$fake" -d 0 & fakepid=$!
waitpipe
timeout 20 "$vornrun" errs.exe > out 2> err
wait $fakepid
check "not reported" "handled|caught|0" "$(grep -v '^$' out | paste -sd'|')|$(grep -c '^error' "$FAKE_LOG")"

# DEBUG and SET STEP start no debugger in the runtime program, and INSPECT
# answers 1 without an inspector.
printf 'DEBUG other WITH 1\nSET STEP ON\n? "after", INSPECT(NEW Object())\n' > tools.prg
printf 'COMPILE tools\nBUILD tools TO tools\n' | "$vorn" > out 2> err
timeout 20 "$vornrun" tools.exe > out 2> err
check "no tools" "0|after          1|" "$?|$(grep after out)|$(cat err)"

# The first runtime holds the debugger (its first stop is kept a while);
# the second, started meanwhile, waits for the link and runs undebugged (it
# may still connect as it ends, once the first let go: the fake then logs a
# broken link and nothing else of it).
: > "$FAKE_LOG"
FAKE_HOLD_MS=1500 FAKE_CLIENTS=2 "$fake" -d 0 & fakepid=$!
waitpipe
timeout 20 "$vornrun" myapp.exe > out1 2> err1 & first=$!
sleep 0.5
timeout 20 "$vornrun" myapp.exe > out2 2> err2
second=$?
wait $first
check "one at a time" "0|ran          1|ran          1|stop app.prg 1 depth 1
stop app.prg 2 depth 1
finished
client finished" "$second|$(grep ran out1)|$(grep ran out2)|$(grep -v '^broken' "$FAKE_LOG")"
kill $fakepid 2>/dev/null; wait $fakepid 2>/dev/null

# One killed while connected gives the link up to the next.
: > "$FAKE_LOG"
FAKE_HOLD_MS=60000 FAKE_CLIENTS=2 "$fake" -d 0 & fakepid=$!
waitpipe
"$vornrun" myapp.exe > out1 2> err1 & first=$!
for _ in $(seq 100); do grep -q stop "$FAKE_LOG" && break; sleep 0.05; done
kill -9 $first; wait $first 2>/dev/null
kill $fakepid; wait $fakepid 2>/dev/null
: > "$FAKE_LOG"
"$fake" -d 0 & fakepid=$!
waitpipe
timeout 20 "$vornrun" myapp.exe > out 2> err
wait $fakepid
check "after a kill" "ran          1|stop app.prg 1 depth 1" "$(grep ran out)|$(head -1 "$FAKE_LOG")"
exit $fail
