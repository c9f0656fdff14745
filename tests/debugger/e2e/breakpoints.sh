#!/usr/bin/env bash
# Breakpoints end to end: vorn's DEBUG starts the real vorndebug, which
# plays a script headless. Ctrl+B on the caret's line sets a breakpoint
# (stored and marked in the margin); F9 runs on and the program stops at
# that line on each of the loop's three passes; toggling it again removes
# it and the program runs to its end. Clear all removes every line of the
# module, and a breakpoint set in one run stops the next run too; the
# breakpoints are saved at exit and read at the next start.
# Arguments: vorn, vorndebug.
. "$(dirname "$0")/../../terminal/common.bash"
. "$(dirname "$0")/../debug_vorn.bash"
cat > loop.prg <<'PRG'
* Three passes
x = 1
FOR i = 1 TO 3
   x = x + i
NEXT
? "done", x
PRG

debug "await stop
caret 4
key Ctrl+B
key F9
await stop
breaks
state
key F9
await stop
state
key F9
await stop
state
command 8105
breaks
key F9
await notice 6" "DEBUG loop.prg"
check "three passes" "breaks: loop.prg 4 marks 4
state: loop.prg line 4 level 1 stopped
state: loop.prg line 4 level 1 stopped
state: loop.prg line 4 level 1 stopped
breaks: loop.prg marks
notice 6: loop.prg line 0 level 0 running|done          7" \
  "$(grep -E '^(state|breaks|notice 6)' "$VORN_DEBUGGER_LOG")|$(grep done out)" 

# Two lines set, cleared all at once; then a line set in the first run
# stops the second run, whose first stop is its first line.
debug "await stop
caret 4
command 8105
caret 6
command 8105
breaks
command 8104
breaks
command 8105
key F9
await stop
state
key F9
await notice 6
await stop
state
key F9
await stop
state
key F9
await notice 6" "DEBUG loop.prg
DEBUG loop.prg"
check "clear all, and the next run" "breaks: loop.prg 4 6 marks 4 6
breaks: loop.prg marks
state: loop.prg line 6 level 1 stopped
state: loop.prg line 2 level 1 stopped
state: loop.prg line 6 level 1 stopped" "$(grep -E '^(state|breaks)' "$VORN_DEBUGGER_LOG")"

# The breakpoint left at the end is saved in the debugger's settings file,
# under the file's full name (the engine reports it so), and stops the next
# debugger's run, started from another folder with another name of the file.
check "saved" "NumberBreakpoints=1|break0=$(printf 'c:%s' "$dir" | tr / '\\' | tr A-Z a-z)\\loop.prg,6" \
  "$(grep -a NumberBreakpoints prog/VORNDEBUG.INI | tr -d '\r')|$(grep -a break0 prog/VORNDEBUG.INI | tr -d '\r')"
mkdir -p other
(cd other && debug "await stop
key F9
await stop
state
breaks
key F9
await notice 6" "DEBUG ../loop.prg")
check "loaded" "state: loop.prg line 6 level 1 stopped
breaks: loop.prg 6 marks 6" "$(grep -E '^(state|breaks)' "$VORN_DEBUGGER_LOG")"

# Conditions go to the engine: line 4 stops only on the pass where its
# condition holds; a global condition stops at the first line where it
# holds (the loop's last pass after x reached 7), and a condition the
# engine cannot compile never stops.
rm -f prog/VORNDEBUG.INI
debug "await stop
condition 4 i = 2
condition 4 x > 100
condition 6 x ++ )
key F9
await stop
state
global i = 3 .AND. x = 7
key F9
await stop
state
key F9
await notice 6" "DEBUG loop.prg"
check "conditions" "state: loop.prg line 4 level 1 stopped
state: loop.prg line 5 level 1 stopped|3|done          7" \
  "$(grep -E '^state' "$VORN_DEBUGGER_LOG")|$(grep -c '^notice.*stopped' "$VORN_DEBUGGER_LOG")|$(grep done out)"

# The breakpoints dialog deletes the selected (first) row from the store
# and its mark and stays open until Close; the go-to-line dialog moves the
# caret, where Ctrl+B sets the next breakpoint.
rm -f prog/VORNDEBUG.INI
printf '%s\n' "dialog 1054" "dialog 1" "dialog 1 1012=5" > answers
VORN_ANSWERS="$dir/answers" debug "await stop
caret 4
command 8105
caret 6
command 8105
command 8141
breaks
command 8021
command 8105
breaks
command 8104
key F9
await notice 6" "DEBUG loop.prg"
check "dialogs" "breaks: loop.prg 6 marks 6
breaks: loop.prg 6 5 marks 5 6" "$(grep -E '^breaks' "$VORN_DEBUGGER_LOG")"
# The lines that can hold a breakpoint come from the engine. A breakpoint
# saved on the comment inside the loop (set before the engine connected)
# moves to the assignment below it at the first fetch, its mark with it,
# and stops there on each pass. The margin shows the breakpoint's disc,
# the current line's arrow, and both on a breakpoint line where the
# program stands; the breakpoint's mark returns when the program moves
# on. A double click in the margin toggles the clicked line, one in the
# text does not. Run to the cursor past a breakpoint stops at the
# breakpoint first and forgets the cursor.
sed '3a\   * add' loop.prg > marks.prg
printf '[Breakpoints]\r\nSaveBreakpoints=1\r\nNumberBreakpoints=1\r\nbreak0=%s\\marks.prg,4\r\n' \
  "$(printf 'c:%s' "$dir" | tr / '\\')" > prog/VORNDEBUG.INI
debug "await stop
mark 4
breakable
breaks
mark 2
mark 5
key F9
await stop
state
mark 5
dblclick 50 24
breaks
dblclick 5 24
breaks
dblclick 5 24
breaks
mark 6
key F9
await stop
state
caret 7
command 8053
await stop
state
mark 5
mark 6
key F9
await notice 6" "DEBUG marks.prg"
check "moved and marked" "mark 4: bits 0 bitmap 0 pixels FFFFFF FFFFFF
breakable: marks.prg 2 3 5 6 7
breaks: marks.prg 5 marks 5
mark 2: bits 5 bitmap 3151 pixels FFFFFF FFFF00
mark 5: bits 2 bitmap 3150 pixels C00000 C00000
state: marks.prg line 5 level 1 stopped
mark 5: bits 7 bitmap 3152 pixels C00000 FFFF00
breaks: marks.prg 5 marks 5
breaks: marks.prg 5 2 marks 2 5
breaks: marks.prg 5 marks 5
mark 6: bits 0 bitmap 0 pixels FFFFFF FFFFFF
state: marks.prg line 5 level 1 stopped
state: marks.prg line 5 level 1 stopped
mark 5: bits 7 bitmap 3152 pixels C00000 FFFF00
mark 6: bits 0 bitmap 0 pixels FFFFFF FFFFFF
notice 6: marks.prg line 0 level 0 running|done          7" \
  "$(grep -E '^(state|breaks|breakable|mark|notice 6)' "$VORN_DEBUGGER_LOG")|$(grep done out)"

# With no breakpoint anywhere, a window without the current line shows an
# empty margin.
rm -f prog/VORNDEBUG.INI
debug "await stop
open $dir/loop.prg
mark 1
mark 2
key F9
await notice 6" "DEBUG marks.prg"
check "empty margin" "mark 1: bits 0 bitmap 0 pixels FFFFFF FFFFFF
mark 2: bits 0 bitmap 0 pixels FFFFFF FFFFFF" "$(grep -E '^mark' "$VORN_DEBUGGER_LOG")"

# The source window's context menu (the right button in the text) offers
# the window's commands: its Toggle Breakpoint works on the caret's line.
printf '%s\n' "menu 8105" > answers
VORN_ANSWERS="$dir/answers" debug "await stop
caret 4
rclick 60 5
breaks
command 8104
key F9
await notice 6" "DEBUG loop.prg"
check "context menu" "breaks: loop.prg 4 marks 4|menu: :  -> 8105" \
  "$(grep -E '^breaks' "$VORN_DEBUGGER_LOG")|$(grep '^menu' err)"
exit $fail
