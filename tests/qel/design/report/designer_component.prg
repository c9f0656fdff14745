* Saving as components (2630): a selected text becomes a class of its own
* in a class file, which is loaded afterwards; two selected texts each
* become a class under its own name; the custom choice writes the whole
* report as a custom report class, its parts made before they are wired.
SET DESIGN ON
SET SAFETY OFF
CREATE REPORT parts
t = TESTUI("reportdesigner", "place", "Text", 100, 180)
t.text = "Greetings"
TESTUI("command", 2630)
f = NEW Form()
g = NEW GreetText(f)
? "component:", g.className, g.text
u = TESTUI("reportdesigner", "place", "Text", 100, 240)
u.text = "Farewell"
TESTUI("reportdesigner", "select", t, u)
TESTUI("command", 2630)
TESTUI("command", 2020)
SET PROCEDURE TO parts.cc ADDITIVE
a = NEW TEXT1(f)
b = NEW TEXT2(f)
? "each:", a.text, b.text
h = NEW File()
h.open("parts.cc")
DO WHILE .NOT. h.eof()
   s = h.gets()
   IF "class " $ LOWER(s)
      ? "|" + LTRIM(s)
   ENDIF
ENDDO
h.close()
CREATE REPORT whole
t = TESTUI("reportdesigner", "place", "Text", 100, 180)
t.text = "Whole"
TESTUI("command", 2630)
TESTUI("command", 2020)
SET PROCEDURE TO whole.crp ADDITIVE
w = NEW WholeReport()
? "custom:", w.className, w.firstPageTemplate == w.PAGETEMPLATE1, w.PAGETEMPLATE1.STREAMFRAME1.streamSource == w.STREAMSOURCE1
? w.STREAMSOURCE1.detailBand.TEXT1.text
