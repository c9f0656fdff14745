* A form's background image is drawn, stretched over its client area,
* under its controls; a transparent label shows it through; without one
* the form shows its colour.
f = NEW Form()
f.metric = 6
f.move(0, 0, 200, 120)
f.colorNormal = "white"
l = NEW TextLabel(f, "l")
l.move(10, 10, 80, 20)
l.transparent = .T.
f.open()
done = TESTUI("pump")
? "plain", Reds(f)
f.background = "filename red.bmp"
done = TESTUI("pump")
? "image", Reds(f) > 20, RedsIn(l) > 0
f.background = ""
done = TESTUI("pump")
? "none again", Reds(f)
f.close()

* Red samples of the form's client area, on a grid of 10 pixels.
FUNCTION Reds(w)
   LOCAL n, x, y
   n = 0
   FOR y = 5 TO 105 STEP 10
      FOR x = 5 TO 185 STEP 10
         n = n + IIF(IsRed(TESTUI("pixel", w, x, y)), 1, 0)
      NEXT
   NEXT
RETURN n

FUNCTION RedsIn(c)
   LOCAL n, x, y
   n = 0
   FOR y = 2 TO 18 STEP 4
      FOR x = 2 TO 78 STEP 4
         n = n + IIF(IsRed(TESTUI("pixel", c, x, y)), 1, 0)
      NEXT
   NEXT
RETURN n

FUNCTION IsRed(rgb)
   LOCAL r, g
   r = VAL(rgb)
   g = VAL(SUBSTR(rgb, AT(",", rgb) + 1))
RETURN r > 200 .AND. g < 80
