* An Editor fires the mouse events of its window and its focus events: a
* click gives down and up; entering and leaving by Tab give onGotFocus and
* onLostFocus. The key event of a typed character reports the caret's
* column in its line, counted from 1.
f = NEW Form()
f.metric = 6
f.move(0, 0, 300, 200)
x = NEW EntryField(f)
x.top = 150
e = NEW Editor(f)
e.move(10, 10, 200, 80)
e.onLeftMouseDown = {|nFlags, nCol, nRow| Say("down")}
e.onLeftMouseUp = {|nFlags, nCol, nRow| Say("up")}
e.onGotFocus = {; Say("got focus")}
e.key = {|nChar, nPos| IIF(nChar >= 32, Say("key " + CHR(nChar) + STR(nPos, 2)), .T.)}
e.onLostFocus = {; Say("lost focus")}
f.open()
TESTUI("keys", "{TAB}")
TESTUI("click", e, 20, 20)
TESTUI("keys", "{CTRL-END}ab{ENTER}c")
TESTUI("keys", "{TAB}")
? TESTUI("focus") == x
f.close()

FUNCTION Say(cWhat)
   ? cWhat
RETURN .T.
