* A field that repaints the range of its selection leaves no clip behind:
* the other field shows the whole of its text, not the selection's width.
f = NEW Form()
f.mdi = .F.
f.metric = 6
f.move(30, 40, 260, 140)
e1 = NEW EntryField(f)
e1.value = "xy"
e1.move(10, 10, 150, 24)
e2 = NEW EntryField(f)
e2.value = "hello world"
e2.move(10, 44, 150, 24)
f.open()
TESTUI("pump")
? Inked(e1, 30, 80), Inked(e2, 2, 20) > 0, Inked(e2, 30, 80) > 0
f.close()

* The pixels of a field's text row from column x1 to x2 that are not white.
FUNCTION Inked(e, x1, x2)
LOCAL n, x, y
n = 0
FOR x = x1 TO x2
   FOR y = 2 TO 16
      IF .NOT. TESTUI("pixel", e, x, y) == "255,255,255"
         n = n + 1
      ENDIF
   NEXT
NEXT
RETURN n
