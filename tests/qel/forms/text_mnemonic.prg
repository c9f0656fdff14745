* A Text's mnemonic letter is underlined as a TextLabel's is: the first
* letter of "&Name" has a line below it that "Name" has not, in the
* text's colour, and "&&" shows an ampersand with no line.
f = NEW Form()
f.metric = 6
f.move(0, 0, 300, 140)
marked = NEW Text(f, "marked")
marked.move(10, 10, 120, 24)
marked.text = "&Name"
plain = NEW Text(f, "plain")
plain.move(10, 40, 120, 24)
plain.text = "Name"
twice = NEW Text(f, "twice")
twice.move(10, 70, 120, 24)
twice.text = "&&Name"
label = NEW TextLabel(f, "label")
label.move(150, 10, 120, 24)
label.text = "&Name"
f.open()
done = TESTUI("pump")
? "Text", Dark(marked) > 0, Dark(plain), Dark(twice)
? "TextLabel", Dark(label) > 0
f.close()

* The dark pixels below the first letter's baseline.
FUNCTION Dark(c)
   LOCAL n, x, y, rgb
   n = 0
   FOR y = 13 TO 16
      FOR x = 0 TO 7
         rgb = TESTUI("pixel", c, x, y)
         IF VAL(rgb) < 100
            n = n + 1
         ENDIF
      NEXT
   NEXT
RETURN n
