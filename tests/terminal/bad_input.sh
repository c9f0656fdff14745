#!/usr/bin/env bash
# Bad input gets its own error and never hangs or crashes: a command line
# above 4,096 characters (error 55, nothing of it runs), a block statement
# left open at the end of a command line, deep nesting, an unterminated
# string, a NUL byte, an overlong line in a program file (named by its
# number); the interrupt key ends a loop typed at the prompt.
. "$(dirname "$0")/common.bash"
long=$(printf '%*s' 5000 '' | tr ' ' 'a')
# NAME%EXPECTED STANDARD ERROR%STANDARD INPUT (printf format)
while IFS='%' read -r name expected input; do
  printf "$input" | timeout 10 "$vorn" > out 2> err
  status=$?
  [ $status -lt 124 ] || echo "$name: ended with status $status"
  check "$name" "$(printf "$expected")" "$(cat err)"
done <<CASES
a line of 5,000 characters%error 55: Line too long.%? "$long"\n
open blocks%error 91: Missing ENDTRY.\nerror 73: Missing ENDIF.\nerror 85: Missing ENDCASE.\nerror 77: Missing ENDDO.\nerror 79: Missing ENDFOR or NEXT.%TRY\nIF .F.\nDO CASE\nDO WHILE x > 5\nFOR i = 5 TO 1\n
closed blocks on one line%%FOR i = 5 TO 1 ; NEXT\nIF .F. ; ? 1 ; ENDIF\n
an unterminated string%error 61: Unbalanced string delimiter.%x = "abc\n
a NUL byte%error 97: Unallowed phrase or keyword in command:  CHR(0)%? 1 \\000 2\n
CASES
# Each bad line is refused alone (its error on standard error only): the next lines run.
printf '? "%s"\nTRY\nIF .F.\nDO CASE\n? 1\n' "$long" | timeout 10 "$vorn" > out 2> /dev/null
check "the lines after bad ones run" "$(printf '\n         1')" "$(cat out)"

# Deep nesting: an error, never a signal.
for depth in 2000 4000; do
  printf 'x = %s\n' "$(printf '%*s' $depth '' | tr ' ' '{')" | timeout 10 "$vorn" > /dev/null 2> err
  status=$?
  [ $status -eq 1 ] && [ -s err ] || { echo "$depth braces: status $status, $(cat err)"; fail=1; }
done
printf 'x = %s1%s\n' "$(printf '%*s' 2000 '' | tr ' ' '(')" "$(printf '%*s' 2000 '' | tr ' ' ')')" | timeout 10 "$vorn" > /dev/null 2> err
status=$?
[ $status -eq 1 ] && [ -s err ] || { echo "2000 parentheses: status $status, $(cat err)"; fail=1; }

# Nested code blocks: 80 on a command line are made and called down to their
# value; 110 give "too large" at once.
nested() { printf 'x = %s1%s\n' "$(printf '{|| %.0s' $(seq $1))" "$(printf '}%.0s' $(seq $1))"; }
{ nested 80; printf 'y = x\nDO WHILE TYPE("y") = "CB" ; y = y() ; ENDDO\n? y\n'; } | timeout 10 "$vorn" > out 2> err
check "80 nested code blocks" "$(printf '\n         1')" "$(cat out)$(cat err)"
nested 110 | timeout 10 "$vorn" > out 2> err
status=$?
check "110 nested code blocks" "1 error 149: Program too large for code buffer." "$status $(cat err)"

# In a program file the line too long is named by its number.
{ echo '? 1'; printf 'x = %s\n' "$(printf '%*s' 11000 '' | tr ' ' '{')"; } > deep.prg
check "line too long in a file" "deep.prg(2): error 55: Line too long." "$(timeout 10 "$vorn" deep.prg 2>&1 >/dev/null)"
printf '? 3 \000 4\n' > nul.prg
check "NUL in a file" "nul.prg(1): error 97: Unallowed phrase or keyword in command:  CHR(0)" "$(timeout 10 "$vorn" nul.prg 2>&1 >/dev/null)"
printf 'PARAMETERS a\n? LEN(a)\n' > len.prg
check "start-up command too long" "error 55: Line too long." "$(timeout 10 "$vorn" len.prg "$long" 2>&1 >/dev/null)"

# A damaged .pro named on its own: the loader's warning once, as an error
# report on standard error, nothing compiled from its bytes, status 1.
printf 'garbage bytes' > c.pro
timeout 10 "$vorn" c.pro > out 2> err; check "damaged .pro status" 1 $?
check "damaged .pro output" "" "$(cat out)"
check "damaged .pro errors" "error 17: Warning: Invalid compiled program file:  c.pro" "$(cat err)"
check "damaged .pro kept" "garbage bytes" "$(cat c.pro)"
# A source whose compiled name is its own: declining to replace it runs nothing
# and the lines after the DO still run; the answer nobody gave fails the run.
printf '? 1\n' > t.zo
printf 'DO t.zo\n? "after"\n' | timeout 10 "$vorn" > out 2> err; check "declined DO status" 1 $?
check "declined DO" "after" "$(tail -n 1 out)"
check "declined DO question" '"t.zo" already exists. Replace it? -> No (no terminal): the command was not carried out' "$(tail -n 1 err)"

# Ctrl+C ends a loop typed at the prompt; the next line still runs.
printf 'DO WHILE .T. ; ENDDO\n? 2\n' > loop.txt
# The key is sent once the prompt reads its input (the handler is in place by then).
reading() { [ "$(awk '/^pos:/ {print $2}' /proc/$1/fdinfo/0 2>/dev/null)" != 0 ]; }
interrupt loop reading
check "interrupted loop status" 1 $?
check "interrupted loop report" "Interrupted" "$(cat err)"
check "after the interrupted loop" "$(printf '\n         2')" "$(cat out)"
exit $fail
