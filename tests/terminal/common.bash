# Shared by the terminal tests: $vorn is the program (the test's argument),
# the test runs in a fresh folder that goes when it ends, and check NAME
# EXPECTED ACTUAL notes a difference in $fail, the test's exit status.
set -u
vorn=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
# The settings file the program writes stays in the test's folder too.
export XDG_CONFIG_HOME="$dir/.config"
# So do its temporary files (a working copy kept when a table cannot be
# written back, say).
export TMPDIR="$dir/.tmp"
mkdir -p "$TMPDIR"
fail=0
# limited KB PROGRAM: runs PROGRAM.prg with files limited to KB kilobytes (a
# full disk without a mount), its output in out and err.
limited() { ( trap '' XFSZ; ulimit -f "$1"; "$vorn" "$2.prg" > out 2> err ); }
check() {
  if [ "$2" != "$3" ]; then
    printf '%s:\n--- expected\n%s\n--- actual\n%s\n' "$1" "$2" "$3"
    fail=1
  fi
}
# interrupt NAME READY: runs $vorn on NAME.txt (out and err beside it), sends
# it Ctrl+C once the shell test READY (given the pid) holds, however long a
# loaded machine takes to get there, and answers vorn's exit status (99 when
# it did not stop).
interrupt() {
  "$vorn" < "$1.txt" > out 2> err &
  local pid=$! _
  for _ in $(seq 200); do
    $2 $pid && break
    sleep 0.05
  done
  sleep 0.3
  kill -INT $pid
  for _ in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.05; done
  if kill -0 $pid 2>/dev/null; then kill -9 $pid; wait $pid; return 99; fi
  wait $pid
}
