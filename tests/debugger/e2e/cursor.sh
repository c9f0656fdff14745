#!/usr/bin/env bash
# The source window's cursor end to end: the status bar's line and column
# pane follows the caret (empty while a tool window has the focus), a text
# selected in the source (here by Find) shows its value in a tip when the
# button is let go over it (the text asked as it stands, kind 0) and
# becomes a watch through "watch the expression at the cursor" (8185,
# which does nothing while nothing is selected); F1 asks help for the
# selected text as a key word, without a selection for the source window's
# context; and Ctrl+A opens a new watch in the Watch window, which takes
# the focus: Tab or Enter ends its edit with the text typed, Escape drops it.
# Arguments: vorn, vorndebug.
. "$(dirname "$0")/../../terminal/common.bash"
. "$(dirname "$0")/../debug_vorn.bash"
printf 'x = 7\ny = x + 1\n? "y is", y\n' > cur.prg
printf '%s\n' "dialog 1 1101=x !1106" > answers
VORN_ANSWERS="$dir/answers" debug "await stop
key F8
await stop
pane
caret 2 5
pane
command 8185
state
caret 1 1
command 8023
release 30 8
command 8185
state
key F1
help
caret 1 3
key F1
help
key Ctrl+A
pane
state
type x + 1
key Tab
state
key Ctrl+A
key Escape
state
key Ctrl+A
type x * 2
key Enter
state
key F9
await notice 6" "DEBUG cur.prg"
check "cursor" "pane: \"Line 2, Col 1\"
pane: \"Line 2, Col 5\"
state: cur.prg line 2 level 1 stopped
tip: 7 asked 1 expression \"x\"
state: cur.prg line 2 level 1 stopped
watch: 0 x = 7
help: 257 \"x\" context 0
help: 1 \"\" context 337
pane: \"\"
state: cur.prg line 2 level 1 stopped
watch: 0 x = 7
watch: 0  = <not available>
state: cur.prg line 2 level 1 stopped
watch: 0 x = 7
watch: 0 x + 1 = 8
state: cur.prg line 2 level 1 stopped
watch: 0 x = 7
watch: 0 x + 1 = 8
state: cur.prg line 2 level 1 stopped
watch: 0 x = 7
watch: 0 x + 1 = 8
watch: 0 x * 2 = 14" "$(grep -v '^notice' log)"
exit $fail
