#!/usr/bin/env bash
# The standard handles of the low-level file functions under a session whose
# commands come from a file: a seek of standard input or output never moves
# the stream (it answers 0), so the commands run once and the output is not
# overwritten. A program reads piped standard input line by line to its end.
. "$(dirname "$0")/common.bash"
printf '? "first"\n? FSEEK(0, 0), FSEEK(0, NULL), FSEEK(1, 0, 0), FSEEK(2, 5, 1), FEOF(0)\n? "last"\n' > cmds.txt
timeout 10 "$vorn" < cmds.txt > out 2> err
check "status" 0 $?
check "output" "$(printf '\nfirst\n         0          0          0 true\nlast')" "$(cat out)"
check "messages" "" "$(cat err)"
printf 'h = FOPEN("stdin")\nDO WHILE .NOT. FEOF(h)\n  ? "[" + FGETS(h) + "]"\nENDDO\n' > lines.prg
printf 'first\nsecond\r\nthird' | timeout 10 "$vorn" lines.prg > out 2> err
check "piped lines status" 0 $?
check "piped lines" "$(printf '\n[first]\n[second]\n[third]')" "$(cat out)"
exit $fail
