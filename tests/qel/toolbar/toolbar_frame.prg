* Bars on the main frame: a second bar docks beside the first, on its
* row; closing a floating bar's frame hides the bar, and visible follows;
* a vertical bar floats as a column in a frame that fits it, and a
* floating frame fits its bar again as buttons come and go.
tb = NEW ToolBar()
r = NEW ToolButton(tb)
r.bitmap = "filename red.bmp"
tb.attach(_app.frameWin)
tb2 = NEW ToolBar()
g = NEW ToolButton(tb2)
g.bitmap = "filename green.bmp"
tb2.attach(_app.frameWin)
* What the program prints shows in the frame: it is printed at the end.
lines = NEW Array()
TESTUI("snapshot", tb, "two.png")
lines.add("side by side " + ltrim(str(TESTUI("compare", "two.png", "golden_two.png", 16))))
tb.text = "Reds"
tb.left = 300
tb.top = 200
tb.floating = .T.
* The close box of the floating frame, 21 and 8 pixels into it.
at = TESTUI("screen", tb, 0, 0)
x = val(left(at, at(" ", at) - 1))
y = val(substr(at, at(" ", at) + 1))
TESTUI("click", tb, 300 + 21 - x, 200 + 8 - y)
lines.add("closed " + iif(tb.visible, "visible", "not visible") + ", " + iif(TESTUI("shown", tb), "shown", "hidden"))
tb.visible = .T.
lines.add("shown again " + iif(TESTUI("shown", tb), "shown", "hidden") + ", " + iif(tb.floating, "floating", "docked"))
tb3 = NEW ToolBar()
a3 = NEW ToolButton(tb3)
a3.bitmap = "filename red.bmp"
b3 = NEW ToolButton(tb3)
b3.bitmap = "filename green.bmp"
tb3.attach(_app.frameWin)
tb3.left = 500
tb3.top = 300
tb3.floating = .T.
x = TESTUI("pump")
lines.add("column " + TESTUI("pixel", tb3, 11, 11) + " above " + TESTUI("pixel", tb3, 11, 33))
tb3.detach(_app.frameWin)
* A bar floated before it is attached shows its buttons; a button added
* while it floats, or hidden, lays its frame out again.
tb4 = NEW ToolBar()
a4 = NEW ToolButton(tb4)
a4.bitmap = "filename red.bmp"
tb4.sizeable = .F.
tb4.vertical = .F.
tb4.left = 600
tb4.top = 300
tb4.floating = .T.
tb4.attach(_app.frameWin)
x = TESTUI("pump")
b4 = NEW ToolButton(tb4)
b4.bitmap = "filename green.bmp"
x = TESTUI("pump")
lines.add("floated first " + TESTUI("pixel", tb4, 11, 11) + " then " + TESTUI("pixel", tb4, 34, 11))
TESTUI("snapshot", tb4, "wide.png")
b4.visible = .F.
TESTUI("snapshot", tb4, "narrow.png")
lines.add("hidden " + iif(TESTUI("compare", "wide.png", "narrow.png") < 0, "a smaller frame", "the same frame"))
tb4.detach(_app.frameWin)
tb.detach(_app.frameWin)
tb2.detach(_app.frameWin)
for i = 1 to lines.size
  ? lines[i]
next
