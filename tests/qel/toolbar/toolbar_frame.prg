* Bars on the main frame: a second bar docks beside the first, on its
* row; closing a floating bar's frame hides the bar, and visible follows;
* a vertical bar floats as a column in a frame that fits it.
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
tb.detach(_app.frameWin)
tb2.detach(_app.frameWin)
for i = 1 to lines.size
  ? lines[i]
next
