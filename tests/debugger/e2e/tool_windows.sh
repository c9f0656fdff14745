#!/usr/bin/env bash
# The tool windows end to end over a real vorn: stopped in the program, the
# Variables window lists the variables the engine gives for each scope (no
# system variables unless asked; an object with a button, opening into its
# two properties sorted by name), the Watch window evaluates "x * 2" and
# follows a change of x, a value typed in is assigned in the program
# (which prints it at its end), the Stack window lists the call levels
# three procedures deep (the last in a procedure file of its own) and going
# to a level shows its file and lists that level's variables,
# and the Trace window collects the program's output of each stop report.
# Shown at exit, the windows come back at the next start where they were.
# Arguments: vorn, vorndebug.
. "$(dirname "$0")/../../terminal/common.bash"
. "$(dirname "$0")/../debug_vorn.bash"
# A loaded machine is given time: nothing here waits on the clock.
export DEBUG_TIMEOUT=150 VORN_DEBUGGER_WAIT_MS=120000
cat > tw.prg <<'PRG'
* The tool windows' fixture
PUBLIC gcount
gcount = 3
o = new Object()
o.beta = "two"
o.alpha = 1
x = 2
? "first"
SET PROCEDURE TO twlib
DO one WITH x
? "x is", x
PROCEDURE one(a)
PRIVATE p1
p1 = a + 1
? "in one"
DO two
RETURN
PROCEDURE two
PRIVATE p2
p2 = 20
DO three
RETURN
PRG
# The deepest procedure stands in a procedure file of its own.
cat > twlib.prg <<'PRG'
PROCEDURE three
PRIVATE p3
p3 = 30
RETURN
PRG
# The rows the Nth state step wrote.
block() { awk -v n="$1" '/^state:/ { k++ } /^(notice|bar|main|source) / { if (k == n) exit } k == n' "$VORN_DEBUGGER_LOG"; }

# The properties dialog's change (This unticked) fills the Variables window
# again at the level chosen in the Stack window.
printf '%s\n' "dialog 1 1085-" > answers
VORN_ANSWERS="$dir/answers" debug "await stop
command 8144
command 8142
command 8143
command 8146
watch x * 2
caret 10
key F4
await stop
state
expand o
edit x 5
state
caret 21
key F4
await stop
key F7
await stop
key F8
await stop
state
windows
frame 1
state
windows
command 8151
state
place
key F9
await notice 6" "DEBUG tw.prg"
# At the main program's call: its variables are both its own and memory
# variables, so the engine lists them in both scopes.
check "stopped at the call" "state: tw.prg line 10 level 1 stopped
variables: 0 GCOUNT = 3
variables: 0 O = object
variables: 0 O = object
variables: 0 X = 2
variables: 0 X = 2
watch: 0 x * 2 = 4
stack: 10 TW() tw.prg
trace: first" "$(block 1)"
check "opened and assigned" "state: tw.prg line 10 level 1 stopped
variables: 0 GCOUNT = 3
variables: 0 O = object
variables: 0 O = object
variables: 1 ALPHA = 1
variables: 1 BETA = \"two\"
variables: 0 X = 2
variables: 0 X = 5
watch: 0 x * 2 = 10
stack: 10 TW() tw.prg
trace: first" "$(block 2)"
# What does not change when another level is chosen.
deep="watch: 0 x * 2 = 10
stack: 3 THREE() twlib.prg
stack: 22 TWO() tw.prg
stack: 17 ONE() tw.prg
stack: 11 TW() tw.prg
trace: first
trace: in one"
check "three levels down in another file, the open object open again" "state: twlib.prg line 3 level 4 stopped
variables: 0 GCOUNT = 3
variables: 0 O = object
variables: 1 ALPHA = 1
variables: 1 BETA = \"two\"
variables: 0 P1 = 6
variables: 0 P2 = 20
variables: 0 X = 5
$deep" "$(block 3)"
check "the level of two" "state: twlib.prg line 3 level 4 stopped
variables: 0 GCOUNT = 3
variables: 0 O = object
variables: 1 ALPHA = 1
variables: 1 BETA = \"two\"
variables: 0 P1 = 6
variables: 0 P2 = 20
variables: 0 P2 = 20
variables: 0 X = 5
$deep" "$(block 4)"
check "properties applied at the chosen level" "$(block 4)" "$(block 5)"
# Going to the level of two showed its file.
check "its file shown" "main \"Tazra Vorn Debugger - twlib.prg\"
main \"Tazra Vorn Debugger - tw.prg\"" "$(grep ^main "$VORN_DEBUGGER_LOG" | sed 's/ [0-9 ]*"/ "/; s/ language.*//')"
check "the program goes on with the value typed in" "x is          5" "$(grep "x is" out)"
placed=$(grep "^bar " "$VORN_DEBUGGER_LOG")
check "four windows shown floating" "4" "$(grep -c " shown floating " <<<"$placed")"

# The next start: the windows shown at once, where they were.
debug "await stop
place
key F9
await notice 6" "DEBUG tw.prg"
check "placed again" "$placed" "$(grep "^bar " "$VORN_DEBUGGER_LOG")"

# The tool windows dialog: Cancel changes nothing; OK with the Watch and
# Trace rows unticked closes those two and leaves the others open.
printf '%s\n' "dialog 2 1072^5,5" "dialog 1 1072^5,5 1072^5,44" > answers
VORN_ANSWERS="$dir/answers" debug "await stop
command 8147
place
command 8147
place
key F9
await notice 6" "DEBUG tw.prg"
check "tool windows dialog" "$(sed 's/^bar watch shown.*/bar watch hidden/; s/^bar trace shown.*/bar trace hidden/' <<<"$placed")" \
  "$(grep "^bar " "$VORN_DEBUGGER_LOG" | tail -n 4 | sed 's/^bar \(watch\|trace\) hidden.*/bar \1 hidden/')"
check "cancelled first" "$placed" "$(grep "^bar " "$VORN_DEBUGGER_LOG" | head -n 4)"
exit $fail
