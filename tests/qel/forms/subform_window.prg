* A subform is a window inside its parent form: 19 by 7 characters at the
* top, centred across the parent when the parent has a window, at its left
* edge otherwise. It opens only while the parent has a window (open()
* answers false before, and raises nothing), is drawn in the parent's window
* and moves with it, and closes with it.
f = NEW Form("Host")
f.width = 60
f.height = 20
s = NEW SubForm(f, "inner")
s.colorNormal = "W/B"
s.onClose = {; ? "inner closes"}
? s.left, s.top, s.width, s.height, s.open(), s.hWnd
f.open()
t = NEW SubForm(f)
? t.left, t.top, t.width, t.height
s.left = 1
s.top = 1
? s.open(), s.hWnd <> 0, s.left, s.top
* Inside the subform's place the parent's window shows the subform's
* colour, beside it the parent's own; the same after the parent moved.
TESTUI("pump")
? TESTUI("pixel", f, 40, 60), TESTUI("pixel", f, 300, 60)
f.left = f.left + 5
TESTUI("pump")
? TESTUI("pixel", f, 40, 60), TESTUI("pixel", f, 300, 60)
? s.close(), s.hWnd
? s.open(), s.hWnd <> 0
? f.close(), s.hWnd, f.hWnd
? s.open()
? f.open(), s.open(), s.hWnd <> 0
