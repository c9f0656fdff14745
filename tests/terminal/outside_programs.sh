#!/usr/bin/env bash
# Outside programs from the terminal: RUN alone is refused, DOS without a
# terminal on standard input writes its message and starts no shell, and the
# interrupt key ends a command that RUN waits for (the command stops too).
. "$(dirname "$0")/common.bash"
echo 'RUN' | "$vorn" > out 2> err
check "RUN alone" "error 63: Syntax error." "$(cat err)"
printf 'DOS\n? 1\n' | "$vorn" > out 2> err; check "DOS status" 0 $?
check "DOS without a terminal" "$(printf '\nType EXIT to return.\n\n         1')" "$(cat out)"
# COMSPEC names the shell that runs the command line.
printf '#!/bin/sh\necho "shell: $*"\n' > myshell; chmod +x myshell
check "COMSPEC" "shell: -c echo hi" "$(echo 'RUN echo hi' | COMSPEC=$PWD/myshell "$vorn" 2>&1 | tr -d '\n')"

# Ctrl+C while RUN waits: the command is stopped, the line after it runs.
printf 'RUN sleep 30 ; touch late.txt\n? 2\n' > wait.txt
# The key is sent once the command runs (a process of vorn's).
running() { grep -qs "^PPid:[[:space:]]*$1\$" /proc/[0-9]*/status; }
interrupt wait running
check "interrupted RUN status" 1 $?
check "interrupted RUN report" "Interrupted" "$(cat err)"
check "after the interrupted RUN" "$(printf '\n\n         2')" "$(cat out)"
[ ! -e late.txt ] || { echo "the interrupted command went on"; fail=1; }
exit $fail
