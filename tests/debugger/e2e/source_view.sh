#!/usr/bin/env bash
# The source view end to end, with a real vorn: while the program is
# stopped, resting the mouse on a name shows its value in a tip (asked of
# the engine once a word); Find (Ctrl+F) starts from the word at the caret
# (a point belongs to the word) and finds the next occurrence, Find Next
# (Ctrl+K) the one after it with the same text, and a text
# that is not there is reported at once from the start of the text but
# asks first whether to go on from the beginning when the search started
# in the middle; emptying the text disables Find. A file changed on disk
# is read again; a missing one is reported, never made.
# Arguments: vorn, vorndebug.
. "$(dirname "$0")/../../terminal/common.bash"
. "$(dirname "$0")/../debug_vorn.bash"
cat > view.prg <<'PRG'
* Values shown in tips
x = 1
o = "obj.name"
FOR i = 1 TO 2
   x = x + i
NEXT
? "done", x
PRG

printf '%s\n' "dialog 1 ?1101=obj.name" "dialog 1 1101=i !1106" "dialog 1 1101=nosuch !1106" "box 1" \
  "dialog 1 1101=nosuch !1106" "box 7" "dialog 1 1101=nosuch !1106" "box 6" "box 1" \
  "dialog 1 1101=nosuch 1101= !1106" > answers
VORN_ANSWERS="$dir/answers" debug "await stop
caret 5
command 8105
key F9
await stop
rest 5 4
rest 5 4
rest 5 12
rest 5 7
caret 3 9
command 8023
caret 2 3
command 8023
where
command 8024
where
caret 1 1
command 8023
caret 4 1
command 8023
command 8023
command 8023
caret 5
command 8105
key F9
await notice 6" "DEBUG view.prg"
check "no wait ran out" "" "$(grep timeout "$VORN_DEBUGGER_LOG")"
check "tips" "tip: x = 1 asked 1
tip: x = 1 asked 1
tip: i = 1 asked 2
tip: i = 1 asked 2" "$(grep '^tip' "$VORN_DEBUGGER_LOG")"
check "find" "where: caret 4 6 selection 4 5 1 find \"i\"
where: caret 5 13 selection 5 12 1 find \"i\"" "$(grep '^where' "$VORN_DEBUGGER_LOG")"
check "messages" "dialog: Find: Fi&nd what: -> 1 ?1101=obj.name
dialog: Find: Fi&nd what: -> 1 1101=i !1106
dialog: Find: Fi&nd what: -> 1 1101=nosuch !1106
box: Tazra Vorn Debugger: The text was not found. -> 1
dialog: Find: Fi&nd what: -> 1 1101=nosuch !1106
box: Tazra Vorn Debugger: The end of the text was reached.
Go on from the beginning? -> 7
dialog: Find: Fi&nd what: -> 1 1101=nosuch !1106
box: Tazra Vorn Debugger: The end of the text was reached.
Go on from the beginning? -> 6
box: Tazra Vorn Debugger: The text was not found. -> 1
dialog: Find: Fi&nd what: -> 1 1101=nosuch 1101= !1106|done          4" "$(grep -E -A1 '^(dialog|box)' err | grep -v '^--')|$(grep done out)"
# A file shown in a window that changes on disk is read again when the
# window takes the focus (here the program rewrites it; the recorded time
# is moved ahead first, so the file is no later and stays as shown, then
# back, so that a write within the same second counts as later);
# a file that is not there is reported and never created.
cat > rewrite.prg <<'PRG'
* Rewrites other.prg
h = FCREATE("other.prg")
n = FWRITE(h, "y = 2" + CHR(13) + CHR(10) + "y = 3")
n = FCLOSE(h)
? "done"
PRG
echo '* one line' > other.prg
printf '%s\n' "box 1" > answers
VORN_ANSWERS="$dir/answers" debug "await stop
caret 5
command 8105
open $dir/other.prg
text 1
key F9
await stop
open $dir/other.prg
age -100
focus
text 1
age 105
focus
text 2
open $dir/missing.prg
command 8104
key F9
await notice 6" "DEBUG rewrite.prg"
check "read again" "text 1: * one line of 2
text 1: * one line of 2
text 2: y = 3 of 2
open $dir/missing.prg: failed" "$(grep -E '^(text|open)' "$VORN_DEBUGGER_LOG")"
check "missing reported" "box: Tazra Vorn Debugger: The file cannot be read: $(tr A-Z a-z <<<"$dir")/missing.prg -> 1|no" \
  "$(grep '^box' err)|$([ -e missing.prg ] && echo made || echo no)"
# Open the File at the Cursor: a name the caret stands on opens in a
# source window when the file is there (here a page of the window, as
# tabbed windows are on); else the file dialog offers it.
printf 'DO other.prg\r\nn = FILE("nothere.prg")\r\n' > opener.prg
echo '? 2' > other.prg
printf '%s\n' "cancel" > answers
VORN_ANSWERS="$dir/answers" debug "await stop
caret 2 16
command 8007
windows
caret 1 6
command 8007
windows
command 8104
key F9
await notice 6" "DEBUG opener.prg"
check "open at cursor" "source 0 0 400 200 pages 1 \"Source - opener.prg\"
source 0 0 400 200 pages 2 \"Source - other.prg\"|file: Open File:  -> cancel" \
  "$(grep -E '^source' "$VORN_DEBUGGER_LOG")|$(grep -E '^file' err)"
# The search's choices: whole words passes "xs" and "x_1" (and finds "X"
# in any case), match case passes "X", backward finds the one before the
# caret.
printf 'xs = 1\nx_1 = 2\nX = 3\nx = 4\n? "x is", x\n' > choices.prg
printf '%s\n' "dialog 1 1101=x 1102+ !1106" "dialog 1 1101=x 1103+ 1102- !1106" "dialog 1 1101=x 1103- 1104+ !1106" > answers
VORN_ANSWERS="$dir/answers" debug "await stop
caret 1 1
command 8023
where
caret 3 1
command 8023
where
caret 4 3
command 8023
where
key F9
await notice 6" "DEBUG choices.prg"
check "choices" "where: caret 3 2 selection 3 1 1 find \"x\"
where: caret 4 2 selection 4 1 1 find \"x\"
where: caret 4 2 selection 4 1 1 find \"x\"" "$(grep '^where' "$VORN_DEBUGGER_LOG")"
# Scrolling moves the view, never the caret (its column stays what the
# status pane shows), and the first column shown is never left of 1.
for i in $(seq 1 40); do echo "x$i = $i   && a comment long enough to run past the right edge of the window"; done > scroll.prg
debug "await stop
caret 3 7
vscroll 3 0
vscroll 1 0
hscroll 3 0
hscroll 2 0
hscroll 2 0
pane
key F9
await notice 6" "DEBUG scroll.prg"
check "scrolling" "scrolled: top 11 left 1 caret 3 7
scrolled: top 12 left 1 caret 3 7
scrolled: top 12 left 45 caret 3 7
scrolled: top 12 left 1 caret 3 7
scrolled: top 12 left 1 caret 3 7
pane: \"Line 3, Col 7\"" "$(grep -E '^(scrolled|pane)' "$VORN_DEBUGGER_LOG")"
exit $fail
