SET DESIGN ON
* A Line and a Text on the design surface (the form's metric is pixels,
* the grid 7 by 11). Pixel rows list the dark points between two columns.
MODIFY FORM words.wfm
f = TESTUI("designed")
TESTUI("pump")
* Context help names the window's topic with nothing selected, the class's
* with one control selected, the tool's while one is chosen.
TESTUI("command", f, 2301)
? "help:", TESTUI("helprequest")
TESTUI("click", f, 60, 30)
TESTUI("command", f, 2301)
? "help text:", TESTUI("helprequest")
TESTUI("tool", "PushButton")
TESTUI("command", f, 2301)
? "help tool:", TESTUI("helprequest")
TESTUI("tool", "Pointer")
* A Line drawn from right to left is hit by a click on it, and a nudge
* keeps its direction.
TESTUI("click", f, 150, 175)
? "hit:", TESTUI("selected", f)
TESTUI("keys", "{RIGHT}")
? "nudged:", f.L.left, f.L.top, f.L.right, f.L.bottom
TESTUI("keys", "{LEFT}")
* Sized by its top-right nib, its outline is the diagonal it will take,
* not a frame (row 121 would hold a frame's top edge); it keeps its
* direction.
TESTUI("pump")
? "line at rest:", Dark(f, 161, 90, 260), "|", Dark(f, 121, 90, 260)
TESTUI("down", f, 202, 147)
TESTUI("move", f, 252, 121)
? "sizing:", Dark(f, 161, 90, 260), "|", Dark(f, 121, 90, 260)
TESTUI("up", f, 252, 121)
? "sized:", f.L.left, f.L.top, f.L.right, f.L.bottom
* Drawn with the Line tool: a line from the press to the pointer.
TESTUI("tool", "Line")
TESTUI("down", f, 300, 50)
TESTUI("move", f, 370, 94)
? "drawing:", Dark(f, 77, 290, 380), "|", Dark(f, 55, 290, 380)
TESTUI("up", f, 370, 94)
? "drawn:", f.LINE1.left, f.LINE1.top, f.LINE1.right, f.LINE1.bottom
* A second click on the selected Text edits it in place, the caret where
* the click was (after the text); a right click ends the editing and the
* text keeps what was typed.
TESTUI("click", f, 100, 30)
TESTUI("click", f, 100, 30)
? "editing:", TESTUI("focus") == f.T, f.T.text
TESTUI("keys", " there")
TESTUI("rclick", f, 300, 250)
? "edited:", f.T.text, TESTUI("focus") == f.T
TESTUI("command", f, 2018)
f.close()
SET PROCEDURE TO words.wfm ADDITIVE
g = NEW WordsForm()
? "saved:", g.T.text, g.L.left, g.L.right, g.LINE1.left, g.LINE1.right

FUNCTION Dark(f, y, first, last)
   LOCAL x, s, c
   s = ""
   FOR x = first TO last
      c = TESTUI("pixel", f, x, y)
      IF c == "0,0,0" .OR. c == "63,63,63"
         s = s + LTRIM(STR(x)) + " "
      ENDIF
   NEXT
   RETURN s
