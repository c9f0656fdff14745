#!/usr/bin/env bash
# The command line: switches, the program named by file or by name, each
# argument passed to the program as a string value, usage and exit statuses.
. "$(dirname "$0")/common.bash"
printf 'PARAMETERS a, b\n? a + "|" + b\n' > args.prg
cp args.prg "my prog.prg"
mkdir cfg
# NAME%EXPECTED OUTPUT%ARGUMENTS... (one case a line)
while IFS='%' read -r name expected args; do
  eval "set -- $args"
  check "$name" "$expected" "$("$vorn" "$@" 2>&1 | tr -d '\n')"
done <<'CASES'
arguments as words%x|y z%args.prg x "y z"
a blank in the file name%1|2%"my prog.prg" 1 2
-C and a folder%x|y%-C cfg args.prg x y
-C with the folder joined%x|y%-Ccfg args.prg x y
a missing -C folder is ignored%x|y%-C nosuch args.prg x y
the other switches%x|y%-c cfg -X -u -PN3 -pr args.prg x y
a web agent's screen writes nowhere%%-c cfg -pw2 args.prg x y
a program by name%x|y%args x y
quotes in an argument stay text%a"b|c'd; ? 9%args.prg 'a"b' "c'd; ? 9"
CASES

"$vorn" --help > out 2> err; check "--help status" 0 $?
grep -q '^usage: vorn' out && [ ! -s err ] || { echo "--help: no usage on standard output"; fail=1; }
"$vorn" --version > out; check "--version" "VORN 0.1" "$(cat out)"
# An unknown long option, and -C without its folder.
for bad in "--frobnicate args.prg" "-C"; do
  "$vorn" $bad > out 2> err < /dev/null; check "$bad status" 2 $?
  grep -q '^usage: vorn' err && [ ! -s out ] || { echo "$bad: no usage on standard error"; fail=1; }
done
# CANCEL ends the program on purpose, from a routine too: nothing after it
# runs and the status is 0; INTDEBUG with no debugger lets the program go on.
printf '? 1\nINTDEBUG 1\nDO q\n? 3\nPROCEDURE q\n? 2\nCANCEL\n? 4\n' > cancel.prg
check "CANCEL output" "$(printf '\n         1\n         2')" "$("$vorn" cancel.prg)"
"$vorn" cancel.prg > /dev/null 2>&1; check "CANCEL status" 0 $?
printf 'DO cancel\n? 5\n' | "$vorn" > out 2>&1; check "CANCEL from input status" 0 $?
check "CANCEL from input" "$(printf '\n         1\n         2\n         5')" "$(cat out)"
# Typed commands run at the command level (LINENO() 0), a routine they call
# does not, and the command level is back once it returns.
printf 'PROCEDURE p\n? LINENO()\n' > level.prg
printf '? LINENO()\nSET PROCEDURE TO level\nDO p\n? LINENO()\n' | "$vorn" > out 2>&1
check "the command level around a routine" "$(printf '\n         0\n         2\n         0')" "$(cat out)"
# A typed statement after ";" is compiled as a line of its own: a macro that
# opens it, and the macro of a code block, substituted when the block is made.
printf '%s\n' 'vn = "zqt" ; &vn = 77' '? zqt' 'zcmd = "zqw = 5" ; &zcmd' '? zqw' \
  'zex = "1" ; blk = {|| &zex} ; zex = "2" ; ? blk()' | "$vorn" > out 2>&1
check "macros after a typed ;" "$(printf '\n        77\n         5\n         1')" "$(cat out)"
printf 'QUIT WITH 3\n' > quit.prg
"$vorn" quit.prg; check "QUIT WITH 3 status" 0 $?
printf '? 1\nQUIT\n? zz\n' | "$vorn" > /dev/null 2>&1; check "QUIT from input status" 0 $?
# Output that cannot be written is a failure, said on standard error.
"$vorn" args.prg x y > /dev/full 2> err; check "full output status" 1 $?
check "full output report" "error 29: Disk is full." "$(cat err)"
echo '? 1' | "$vorn" >&- 2> err; check "closed output status" 1 $?
check "closed output report" "error 2: File access error." "$(cat err)"
# A source saved in the second of its compile is compiled again; a compiled
# file written after its source within that second is used as it is.
stamp() { /usr/bin/python3 -c 'import os,sys; os.utime(sys.argv[1], ns=(int(sys.argv[2]), int(sys.argv[2])))' "$@"; }
printf '? "old"\n' > same.prg; "$vorn" same.prg > /dev/null
printf '? "new"\n' > same.prg
stamp same.pro 1800000000000000100; stamp same.prg 1800000000000000200
check "source later in the same second" "new" "$("$vorn" same.prg | tr -d '\n')"
printf '? "newer"\n' > same.prg
stamp same.prg 1800000000000000100; stamp same.pro 1800000000000000200
check "compiled file later in the same second" "new" "$("$vorn" same.prg | tr -d '\n')"
# Written in one clock tick, the two carry the same time: the source wins.
printf '? "tick"\n' > same.prg
stamp same.prg 1800000000000000300; stamp same.pro 1800000000000000300
check "source and compiled file of the same tick" "tick" "$("$vorn" same.prg | tr -d '\n')"
exit $fail
