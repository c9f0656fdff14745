#!/usr/bin/env bash
# The standard tool bar end to end: docked at the top, with the source
# windows' buttons (open, run, stop, the three steps, the breakpoint) while
# a source window is active, enabled as the stop allows, and its buttons
# step and run as the keys do; with no source window it keeps the open
# button alone and the status bar its one pane. Hidden through the tool
# windows dialog it is not made at the next start; FlatButtons and
# ShowTooltips off take its flat style and tips away.
# Arguments: vorn, vorndebug.
. "$(dirname "$0")/../../terminal/common.bash"
. "$(dirname "$0")/../debug_vorn.bash"
printf 'x = 1\nx = x + 1\n? "x is", x\n' > tb.prg
debug "await stop
toolbar
button 8056
await stop
state
button 8051
await notice 6" "DEBUG tb.prg"
check "steps" "toolbar shown docked 0 \"Standard\" flat 1 tips 1: 8001 | 8051 8052 | 8056 8057 8058 | 8105
state: tb.prg line 2 level 1 stopped
x is          2" "$(grep -v '^notice' log)
$(grep 'x is' out)"

# By hand, without a program: the main frame's button, a source window's
# (nothing to run), and the main frame's again when it closes.
start() {
  : > log
  printf '%s\n' "$1" > script
  VORN_DEBUGGER_SCRIPT="$dir/script" timeout "${DEBUG_TIMEOUT:-30}" prog/vorndebug > out 2> err
}
start "toolbar
panes
open $dir/tb.prg
toolbar
panes
command 8006
toolbar
panes
quit"
check "templates" "toolbar shown docked 0 \"Standard\" flat 1 tips 1: 8001
panes 1
toolbar shown docked 0 \"Standard\" flat 1 tips 1: 8001 | [8051] [8052] | [8056] [8057] [8058] | 8105
panes 2
toolbar shown docked 0 \"Standard\" flat 1 tips 1: 8001
panes 1" "$(cat log)"

# The tool windows dialog (8147) hides it and turns flat buttons and tips
# off (list 1072's row 4, check boxes 1074 and 1075); the next start does
# not make it; shown again through the dialog it has neither (a hidden
# bar takes its styles when it shows).
printf '%s\n' "dialog 1 1072^5,57 1074- 1075-" "dialog 1 1072^5,57" > answers
export VORN_ANSWERS="$dir/answers"
start "command 8147
toolbar
quit"
first=$(cat log)
start "toolbar
command 8147
toolbar
quit"
check "hidden and plain" "toolbar hidden docked 0 \"Standard\" flat 1 tips 1: 8001
toolbar none
toolbar shown docked 0 \"Standard\" flat 0 tips 0: 8001" "$first
$(cat log)"
check "settings" "FlatButtons=0
ShowTooltips=0
Standard=1" "$(grep -E '^(Standard|FlatButtons|ShowTooltips)=' prog/VORNDEBUG.INI | tr -d '\r' | sort)"
exit $fail
