# Set-up shared by the scripts that debug a program of a real vorn: the
# test's own runtime folder, the program folder as installed (vorn, the
# debugger beside it and their libraries, so that the debugger's settings
# file is the test's own) and `debug SCRIPT INPUT`, which runs the INPUT
# lines in vorn while the debugger plays SCRIPT and logs to $dir/log
# (DEBUG_TIMEOUT seconds at most, 30 unless set); it may run from another
# folder than the test's.
# Sourced after terminal/common.bash; $2 is vorndebug.
export XDG_RUNTIME_DIR="$dir/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
debugger=$2
mkdir -p prog
for f in "$(dirname "$vorn")"/* "$(dirname "$debugger")"/*; do
  [ -f "$f" ] && { ln "$f" prog/ 2>/dev/null || cp "$f" prog/; }
done
export VORN_DEBUGGER_LOG="$dir/log"
debug() {
  : > "$VORN_DEBUGGER_LOG"
  printf '%s\n' "$1" > "$dir/script"
  printf '%s\n' "$2" | VORN_DEBUGGER_SCRIPT="$dir/script" timeout "${DEBUG_TIMEOUT:-30}" "$dir/prog/vorn" > "$dir/out" 2> "$dir/err"
  local status=$?
  # The debugger may close a moment after vorn: the next run waits until
  # its pipe is free.
  flock -w 10 "$XDG_RUNTIME_DIR/vorn/pipe-DEBUGGER.lock" true
  return $status
}
