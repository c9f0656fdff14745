* Shapes: a new one is a circle 12 by 4 characters in "WindowText/Window"
* with a solid pen of one pixel; the pen keeps only its five styles, a width
* of 0 raises 192 outside the designer, a style outside the figures is kept.
f = NEW Form("Shapes")
f.metric = 6
s = NEW Shape(f)
? s.className, s.name, s.shapeStyle, s.penWidth, s.penStyle, s.drawMode, s.colorNormal
? s.width, s.height
s.penStyle = 2
s.penStyle = 5
? s.penStyle
Attempt("s.penWidth = 0")
? s.penWidth
s.shapeStyle = 7
? s.shapeStyle
Attempt("x = NEW Shape()")
* In list order behind the Lines at the head, before every windowed control.
g = NEW Form()
l = NEW Line(g)
b = NEW PushButton(g)
t = NEW Shape(g)
h = NEW Form()
b2 = NEW PushButton(h)
t2 = NEW Shape(h)
g.open()
h.open()
? KindsInOrder(g), KindsInOrder(h)
g.close()
h.close()
s.release()

FUNCTION KindsInOrder(oForm)
   LOCAL c, o
   c = ""
   o = oForm.first
   DO WHILE .NOT. EMPTY(o)
      c = c + o.className + " "
      o = o.before
      IF o == oForm.first
         EXIT
      ENDIF
   ENDDO
RETURN c

PROCEDURE Attempt(cCode)
   PRIVATE cRun
   cRun = cCode
   TRY
      &cRun
      ? cCode, "accepted"
   CATCH (Exception e)
      ? cCode, e.code, e.message
   ENDTRY
RETURN
