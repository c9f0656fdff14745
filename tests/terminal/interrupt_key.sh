#!/usr/bin/env bash
# Ctrl+C on the terminal interrupts a running program the way Escape does: a
# DO WHILE loop (conditional jumps only) and a tight FOR loop each end back
# at the prompt, so the program stops with exit code 1 and nothing after the
# loop runs.
set -u
vorn=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cat > "$dir/loop.prg" <<'PRG'
? "start"
?
x = 0
DO WHILE .T.
  x = x + 1
ENDDO
? "after the loop"
PRG
cat > "$dir/for.prg" <<'PRG'
? "start"
?
s = 0
FOR i = 1 TO 2000000000
  s = s + i % 7
NEXT
? "after the loop"
PRG
for prg in loop for; do
  : > "$dir/out"
  stdbuf -oL "$vorn" "$dir/$prg.prg" > "$dir/out" 2>&1 &
  pid=$!
  # Wait until the loop runs (the first line is out), then press the key.
  for _ in $(seq 100); do grep -q start "$dir/out" 2>/dev/null && break; sleep 0.05; done
  sleep 0.2
  kill -INT "$pid"
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
  if kill -0 "$pid" 2>/dev/null; then
    kill -9 "$pid"
    echo "$prg: the program did not stop on the interrupt key"
    exit 1
  fi
  wait "$pid"
  status=$?
  [ "$status" -eq 1 ] || { echo "$prg: exit code $status, expected 1"; exit 1; }
  if grep -q "after the loop" "$dir/out"; then echo "$prg: the program went on after the interrupt"; exit 1; fi
done
exit 0
