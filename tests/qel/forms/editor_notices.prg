* What an Editor's editor window tells the Editor becomes the Editor's
* events: a Tab typed into it moves the focus on without a key event and
* Shift+Tab moves it back; the key event may change a character or drop
* it; a right button opens the form's popupMenu; mouse points are the
* Editor's own, also inside its margins; a click
* into an Editor whose when refuses leaves the focus where it was; Escape
* asks the form to close and F1 fires onHelp.
f = NEW Form()
f.metric = 6
f.move(0, 0, 300, 200)
f.canClose = {|| Say("may close?") AND .F.}
a = NEW EntryField(f)
a.top = 150
e = NEW Editor(f)
e.move(10, 10, 200, 80)
e.marginVertical = 10
e.key = {|nChar, nPos| EditorKey(nChar)}
e.onLeftMouseDown = {|nFlags, nCol, nRow| Say("left down" + STR(nCol, 4) + STR(nRow, 4))}
e.onLeftDblClick = {|nFlags, nCol, nRow| Say("double click")}
e.onRightMouseDown = {|nFlags, nCol, nRow| Say("right down" + STR(nCol, 4) + STR(nRow, 4))}
e.onRightMouseUp = {|nFlags, nCol, nRow| Say("right up")}
e.onMouseMove = {|nFlags, nCol, nRow| Say("move" + STR(nCol, 4) + STR(nRow, 4))}
e.onHelp = {; Say("help")}
b = NEW EntryField(f)
b.top = 120
p = NEW Popup(f, "context")
oCut = NEW Menu(p, "cut")
oCut.onClick = {; Say("popup cut")}
f.popupMenu = p
f.open()
TESTUI("keys", "{TAB}ab{TAB}")
? TESTUI("focus") == b
TESTUI("keys", "{SHIFT-TAB}")
? TESTUI("focus") == e
TESTUI("keys", "{CTRL-END}xz")
? e.value
TESTUI("rclick", e, 20, 30)
TESTUI("move", e, 40, 50)
TESTUI("dblclick", e, 40, 50)
TESTUI("keys", "{ESC}{F1}")
b.setFocus()
e.when = {|| Say("when refuses") AND .F.}
TESTUI("click", e, 60, 60)
? TESTUI("focus") == b
f.canClose = {|| .T.}
f.close()

FUNCTION EditorKey(nChar)
   ? "key", nChar
   DO CASE
   CASE nChar == ASC("x")
      RETURN "y"
   CASE nChar == ASC("z")
      RETURN .F.
   ENDCASE
RETURN .T.

FUNCTION Say(cWhat)
   ? cWhat
RETURN .T.
