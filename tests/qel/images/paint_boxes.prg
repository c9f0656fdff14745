* PaintBoxes: without an onPaint handler the background colour shows; an
* empty colorNormal leaves the background alone; transparent reads 32 or 0;
* each key typed into a focused PaintBox fires onKeyDown, onChar and onKeyUp
* in that order, and no character reaches anything else; an onPaint handler
* runs when the box is painted, after which the box is painted no more.
PUBLIC nPaints
nPaints = 0
f = NEW Form()
f.metric = 6
f.colorNormal = "black/white"
f.move(0, 0, 400, 300)
* The first control in tab order: it has the focus when the form opens.
k = NEW PaintBox(f, "keyed")
k.left = 10
k.top = 120
k.onKeyDown = {|n, r, fl| Said("down", n)}
k.onChar = {|n, r, fl| Said("char", n)}
k.onKeyUp = {|n, r, fl| Said("up", n)}
p = NEW PaintBox(f, "plain")
? p.className, p.transparent, p.colorNormal, p.width, p.height, p.borderStyle
p.colorNormal = "black/red"
p.left = 10
p.top = 10
p.transparent = .T.
? p.transparent
p.transparent = .F.
? p.transparent
e = NEW PaintBox(f, "uncoloured")
e.colorNormal = ""
e.left = 150
e.top = 10
d = NEW PaintBox(f, "drawn")
d.left = 150
d.top = 120
d.onPaint = {|| Painted()}
f.open()
done = TESTUI("pump")
? TESTUI("pixel", p, 20, 20), TESTUI("pixel", e, 20, 20) <> "255,0,0"
? TESTUI("focus") == k
done = TESTUI("keys", "{BACKSPACE}{BACKSPACE}")
?
* The handler ran once the box was first painted, and does not run again
* while nothing asks for it.
first = nPaints
done = TESTUI("advance", 500)
? first > 0, nPaints == first
f.close()

PROCEDURE Said(cWhat, nKey)
   ?? cWhat, nKey, ""
RETURN

PROCEDURE Painted
   nPaints = nPaints + 1
RETURN
