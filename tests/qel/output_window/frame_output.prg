* The frame's output window: ? and ?? write into it (and, headless, to
* standard output), CLEAR empties it, and INKEY(0) answers the keys that
* KEYBOARD fed into the frame's queue as the strokes that type them.
* TESTUI("output") reads what the window shows, a line feed ending each row:
* the second CLEAR empties a window whose first row was blank already.
? "Hello"
?? "world"
shown = TESTUI("output")
CLEAR
? "after clear"
? "before CLEAR [" + shown + "]"
CLEAR
? "after CLEAR [" + TESTUI("output") + "]"
KEYBOARD "{CTRL-S}{ALT-A}A{F1}"
? INKEY(0), INKEY(0), INKEY(0), INKEY(0)
? "timed", INKEY(0.1)
