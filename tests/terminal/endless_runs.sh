#!/usr/bin/env bash
# Runs that once never ended end now, each with its error or on Ctrl+C:
# a command line of 110 nested code blocks, whose code outgrows what a code
# buffer can address, ends with error 149; a damaged compiled program that
# raises an error inside a TRY again and again stops on the interrupt key; a
# recent-files list size of 2^31 - 1 in the settings file is the default size
# and the program runs at once.
fixtures=$(cd "$(dirname "$0")/error_loop" && pwd)
. "$(dirname "$0")/common.bash"

# runs_until NAME SECONDS: waits for the background job $pid to end, up to
# SECONDS; answers its exit status, or 99 (and ends it) when it is still running.
runs_until() {
  local _
  for _ in $(seq $(($2 * 20))); do kill -0 $pid 2>/dev/null || break; sleep 0.05; done
  if kill -0 $pid 2>/dev/null; then
    echo "$1: still running after $2 s"
    kill -9 $pid; wait $pid; return 99
  fi
  wait $pid
}

/usr/bin/python3 -c "print('x = ' + '{|| ' * 110 + '1' + '}' * 110); print('? \"after\"')" > nested.txt
"$vorn" < nested.txt > out 2> err & pid=$!
runs_until "nested code blocks" 20
check "nested code blocks status" 1 $?
check "nested code blocks message" "error 149: Program too large for code buffer." "$(cat err)"
check "nested code blocks: the next line runs" "after" "$(tail -n 1 out)"

cp "$fixtures"/*.pro "$fixtures"/*.db? .
"$vorn" -X memos.pro > out 2> err & pid=$!
sleep 0.5
if kill -0 $pid 2>/dev/null; then
  kill -INT $pid
  runs_until "error loop after Ctrl+C" 3
  check "error loop status" 1 $?
  check "error loop message" "Interrupted" "$(cat err)"
else
  wait $pid
  echo "memos.pro ended before the interrupt key (status $?): it no longer loops"; cat err; fail=1
fi

mkdir recent && cd recent
printf '[RecentFiles]\nListSize=2147483647\n' > VORN.INI
printf '? "ran"\n' > p.prg
"$vorn" p.prg > out 2> err & pid=$!
runs_until "ListSize 2147483647" 5
check "ListSize 2147483647 status" 0 $?
check "ListSize 2147483647 output" "ran" "$(tr -d '\n' < out)"
exit $fail
