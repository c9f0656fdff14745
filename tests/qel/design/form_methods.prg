SET CENTURY OFF
SET DESIGN ON
* A design window's methods in the source editor: command 4350 of the
* design window adds a method in the method editor (below the form's
* properties, the cursor starting on the class line), what is typed there
* goes into the design's text, 2128 of the method editor brings the design
* window back, and Save (2018) writes the file with the lines above its
* header, the methods with their comments and the new one; run, the form
* has them all.
MODIFY FORM orders.wfm
f = TESTUI("designed")
TESTUI("command", f, 4350)
TESTUI("keys", "RETURN 6 * 7")
TESTUI("framecommand", 2128)
f.text = "Orders 2"
TESTUI("command", f, 2018)
f.close()
ShowFile("orders.wfm")
SET PROCEDURE TO orders.wfm ADDITIVE
g = NEW OrdersForm()
? g.text, g.Method()
g.GO.onClick()

PROCEDURE ShowFile(name)
   LOCAL h
   h = NEW File()
   h.open(name)
   DO WHILE .NOT. h.eof()
      ? "|" + h.gets()
   ENDDO
   h.close()
