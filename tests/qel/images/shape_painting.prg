* What a Shape draws on a running form, probed pixel by pixel: a circle in
* the centred square of its rectangle, a dotted thin pen and a solid wide
* one, an XOR drawn twice that leaves the form as it was, an invisible or
* unknown figure that draws nothing.
f = NEW Form()
f.metric = 6
f.colorNormal = "black/white"
f.move(0, 0, 400, 300)
c = NEW Shape(f, "circle")
Place(c, 10, 10, 100, 40)
c.colorNormal = "red/blue"
d = NEW Shape(f, "dotted")
d.shapeStyle = 1
d.penStyle = 2
d.colorNormal = "black/white"
Place(d, 10, 70, 100, 40)
w = NEW Shape(f, "wide")
w.shapeStyle = 1
w.penStyle = 2
w.penWidth = 3
w.colorNormal = "black/white"
Place(w, 150, 70, 100, 40)
x1 = NEW Shape(f, "xor1")
x1.shapeStyle = 1
x1.drawMode = 10
x1.colorNormal = "red/green"
Place(x1, 150, 130, 60, 40)
x2 = NEW Shape(f, "xor2")
x2.shapeStyle = 1
x2.drawMode = 10
x2.colorNormal = "red/green"
Place(x2, 150, 130, 60, 40)
x3 = NEW Shape(f, "xoronce")
x3.shapeStyle = 1
x3.drawMode = 10
x3.colorNormal = "red/green"
Place(x3, 250, 130, 60, 40)
h = NEW Shape(f, "hidden")
h.visible = .F.
h.colorNormal = "red/red"
Place(h, 10, 130, 60, 40)
n = NEW Shape(f, "nofigure")
n.shapeStyle = 7
n.colorNormal = "red/red"
Place(n, 10, 190, 60, 40)
f.open()
done = TESTUI("pump")
* The circle: 40 across, its edges 30 pixels in from both sides.
? "circle", Px(39, 30), Px(40, 30), Px(60, 30), Px(79, 30), Px(80, 30), Px(60, 10), Px(60, 49)
? "dotted", Edge(12, 70, 16)
? "wide  ", Edge(152, 71, 16), Px(152, 70), Px(152, 72)
? "xor   ", Px(180, 150), Px(150, 130), "once", Px(280, 150), Px(250, 130)
? "hidden", Px(40, 150), "nofigure", Px(40, 210)
f.close()

PROCEDURE Place(o, nLeft, nTop, nWidth, nHeight)
   o.left = nLeft
   o.top = nTop
   o.width = nWidth
   o.height = nHeight
RETURN

* Points of the form's client view, which lies one pixel inside the form
* window's client area (as the pixel verb counts).
FUNCTION Px(nX, nY)
RETURN TESTUI("pixel", f, nX + 1, nY + 1)

* A run of the top edge: X where the pen drew black, . where it did not.
FUNCTION Edge(nX, nY, nCount)
   LOCAL c, i
   c = ""
   FOR i = 0 TO nCount - 1
      c = c + IIF(Px(nX + i, nY) == "0,0,0", "X", ".")
   NEXT
RETURN c
