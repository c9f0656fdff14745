* Rectangles: a framed area with a title, painted while its background is
* erased; the frame runs from a third of the title's height (from the top
* without a title), etched or, with oldStyle, one line in the text colour;
* a hatch pattern starts at the frame's top; a border style of its own
* replaces the frame and clears border; a title in the background's colour
* shows black.
f = NEW Form()
f.metric = 6
f.colorNormal = "black/white"
f.move(0, 0, 400, 300)
a = NEW Rectangle(f, "plain")
? a.className, "[" + a.text + "]", a.patternStyle, a.border, a.borderStyle, a.colorNormal, a.width, a.height
Place(a, 10, 10, 100, 50)
o = NEW Rectangle(f, "old")
o.oldStyle = .T.
o.colorNormal = "red/white"
Place(o, 120, 10, 100, 50)
h = NEW Rectangle(f, "hatched")
h.text = "Title"
h.patternStyle = 3
h.colorNormal = "blue/white"
Place(h, 10, 70, 100, 60)
s = NEW Rectangle(f, "styled")
s.borderStyle = 2

s.colorNormal = "black/white"
Place(s, 120, 70, 100, 60)
t = NEW Rectangle(f, "sameColour")
t.text = "MMMMMM"
t.colorNormal = "green/green"
Place(t, 230, 70, 100, 60)
f.open()
done = TESTUI("pump")
? "etched", Px(a, 0, 0), Px(a, 1, 1), Px(a, 98, 48), Px(a, 99, 49), Px(a, 50, 25)
? "old   ", Px(o, 0, 0), Px(o, 1, 1), Px(o, 99, 49)
* The hatch: nothing above a third of the title's height, blue crosses below.
? "hatch ", Column(h, 60, 0, 20)
? "styled", s.border, s.borderStyle, Px(s, 0, 0), Px(s, 1, 1)
? "title ", Dark(t, 8, 0, 60, 16)
f.close()

PROCEDURE Place(o, nLeft, nTop, nWidth, nHeight)
   o.left = nLeft
   o.top = nTop
   o.width = nWidth
   o.height = nHeight
RETURN

FUNCTION Px(o, nX, nY)
RETURN TESTUI("pixel", o, nX, nY)

* A column of pixels: B where blue, . where white, ? otherwise.
FUNCTION Column(o, nX, nY, nCount)
   LOCAL c, i, p
   c = ""
   FOR i = 0 TO nCount - 1
      p = Px(o, nX, nY + i)
      c = c + IIF(p == "0,0,255", "B", IIF(p == "255,255,255", ".", "?"))
   NEXT
RETURN c

* Whether a black pixel lies in the area (the title drawn in black).
FUNCTION Dark(o, nX, nY, nWidth, nHeight)
   LOCAL i, j
   FOR i = 0 TO nWidth - 1
      FOR j = 0 TO nHeight - 1
         IF Px(o, nX + i, nY + j) == "0,0,0"
            RETURN .T.
         ENDIF
      NEXT
   NEXT
RETURN .F.
