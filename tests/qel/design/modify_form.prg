SET CENTURY OFF
SET DESIGN ON
* MODIFY FORM runs the file's class in design mode and shows its window as
* a design window; Save (2018) writes the design back through the source
* writer; running the file again gives a form with the changed values and
* the methods of the file, still linked.
MODIFY FORM orders.wfm
f = TESTUI("designed")
? f.className, f.text, f.NAME1.value
f.text = "Orders 2"
f.height = 9
f.NAME1.value = [both "quotes" and 'apostrophes'] + CHR(13) + CHR(10) + "and a line"
f.GO.speedTip = REPLICATE("x", 300)
f.NAME1.left = 4
f.GO.text = "Go on"
TESTUI("command", f, 2018)
? TESTUI("update", f, 2018)
f.close()
ShowFile("orders.wfm")
SET PROCEDURE TO orders.wfm ADDITIVE
g = NEW OrdersForm()
? g.text, g.height, g.NAME1.value, g.NAME1.left, g.GO.text, LEN(g.GO.speedTip)
g.GO.onClick()
? FILE("orders.wfm"), FILE("Backup of orders.wfm")
* A new form is a blank design of 40 by 16 characters.
CREATE FORM fresh
n = TESTUI("designed")
? n.className, n.width, n.height
TESTUI("command", n, 2018)
n.close()
ShowFile("fresh.wfm")
* Files that cannot be designed open nothing.
Attempt("no class", {|| Modify("plain.prg")})
Attempt("not a form", {|| Modify("other.wfm")})
Attempt("does not compile", {|| Modify("broken.wfm")})

PROCEDURE Modify(name)
   MODIFY FORM (name)
   RETURN TESTUI("designed") == NULL

PROCEDURE Attempt(label, block)
   TRY
      ? label, block()
   CATCH (Exception e)
      ? label + ":", e.code, e.message
   ENDTRY

PROCEDURE ShowFile(name)
   LOCAL h
   h = NEW File()
   h.open(name)
   DO WHILE .NOT. h.eof()
      ? "|" + h.gets()
   ENDDO
   h.close()
