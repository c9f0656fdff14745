* The frame's output window: ? and ?? write into it (and, headless, to
* standard output), CLEAR empties it, and INKEY(0) answers the keys that
* KEYBOARD fed into the frame's queue as the strokes that type them.
? "Hello"
?? "world"
CLEAR
? "after clear"
KEYBOARD "{CTRL-S}{ALT-A}A{F1}"
? INKEY(0), INKEY(0), INKEY(0), INKEY(0)
? "timed", INKEY(0.1)
