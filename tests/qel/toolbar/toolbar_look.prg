* A program's tool bar on the frame as it looks (three picture buttons,
* one disabled, a button without a picture, whose place stays blank, and a
* separator), compared with a stored picture; and the
* bar's onUpdate, fired by the frame's update of its bars: a handler that
* fails is not called again until the next attach, and its error reaches
* the program.
public calls
calls = 0
tb = NEW ToolBar()
r = NEW ToolButton(tb)
r.bitmap = "filename red.bmp"
g = NEW ToolButton(tb)
g.bitmap = "filename green.bmp"
n = NEW ToolButton(tb)
s = NEW ToolButton(tb)
s.separator = .T.
b = NEW ToolButton(tb)
b.bitmap = "filename blue.bmp"
tb.onUpdate = {; calls = calls + 1; if calls = 2; x = nosuch + 1; endif}
tb.attach(_app.frameWin)
g.enabled = .F.
* What the program prints shows in the frame: it is printed at the end.
lines = NEW Array()
TESTUI("snapshot", tb, "bar.png")
lines.add("picture " + ltrim(str(TESTUI("compare", "bar.png", "golden_bar.png", 16))) + " updates " + ltrim(str(calls)))
lines.add("blank " + TESTUI("pixel", tb, 57, 11) + ", blue " + TESTUI("pixel", tb, 86, 11))
try
  TESTUI("snapshot", tb, "again.png")
catch (exception e)
  lines.add("failed " + ltrim(str(e.code)) + " updates " + ltrim(str(calls)))
endtry
TESTUI("snapshot", tb, "again.png")
lines.add("off, updates " + ltrim(str(calls)))
tb.detach(_app.frameWin)
tb.attach(_app.frameWin)
TESTUI("snapshot", tb, "again.png")
lines.add("attached again, updates " + ltrim(str(calls)))
tb.detach(_app.frameWin)
for i = 1 to lines.size
  ? lines[i]
next
