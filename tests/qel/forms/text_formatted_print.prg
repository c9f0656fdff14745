* Texts whose text holds tags show and print formatted: the tags vanish,
* the bold and italic runs take their faces and a coloured run its colour,
* on the screen and on the printed page; an Editor's text prints as it
* shows, formatted too. A Text's mnemonic letter still has its line.
f = NEW Form("Formatted")
f.metric = 6
f.move(0, 0, 420, 220)
t = NEW Text(f, "t")
t.move(10, 10, 380, 30)
t.colorNormal = "black/white"
t.text = '<b>Bold</b> and <i>italic</i> <font color="red">red</font>'
m = NEW Text(f, "m")
m.move(10, 50, 380, 24)
m.text = "<b>&Menu</b>"
e = NEW Editor(f, "e")
e.move(10, 90, 380, 60)
e.value = "<b>Heavy</b> note"
f.open()
done = TESTUI("pump")
? "red pixels", Count(t, "255,0,0") > 0
? f.print()
f.close()

* Pixels of one colour in a control's top 30 rows.
FUNCTION Count(c, rgb)
   LOCAL n, x, y
   n = 0
   FOR y = 0 TO 29
      FOR x = 0 TO 379 STEP 1
         IF TESTUI("pixel", c, x, y) == rgb
            n = n + 1
         ENDIF
      NEXT
   NEXT
RETURN n
