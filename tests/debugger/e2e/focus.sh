#!/usr/bin/env bash
# Where the focus goes from the tool windows: it moves freely between
# their panes and lists, and back to the source window when it leaves
# them for the main frame or when the window holding it is hidden.
# Arguments: vorn, vorndebug.
. "$(dirname "$0")/../../terminal/common.bash"
. "$(dirname "$0")/../debug_vorn.bash"
printf 'x = 1\ny = 2\n? "sum", x + y\n' > f.prg
debug "await stop
command 8144
command 8143
focus variables names
focused
focus variables values
focused
focus stack
focused
focus frame
focused
focus stack
command 8143
focused
key F9
await notice 6" "DEBUG f.prg"
check "focus" "focused: variables names
focused: variables values
focused: stack
focused: source
focused: source
sum          3" "$(grep '^focused' log)
$(grep sum out)"
exit $fail
