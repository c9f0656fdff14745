SET DESIGN ON
* Tools of classes written in Qel: what their constructors add moves with
* the click and hears onDesignOpen with .T.; a constructor that fails takes
* back what it added (the form's metric is pixels).
SET PROCEDURE TO tools.cc ADDITIVE
MODIFY FORM pad.wfm
f = TESTUI("designed")
? "tool:", TESTUI("tool", "PairButton")
TESTUI("click", f, 70, 110)
b = TESTUI("selected", f)
o = f.&b
? "placed:", o.className, o.text, o.left, o.top, o.partner.left, o.partner.top, o.partner.text
? "opened:", TYPE("opened"), opened
? "names:", b, o.partner.name, f.elements.size
? "tool:", TESTUI("tool", "BrokenButton")
TRY
   TESTUI("click", f, 210, 110)
CATCH (Exception e)
   ? "failed:", e.code
ENDTRY
? "left as it was:", f.elements.size, TYPE("f.PUSHBUTTON2")
f.close()
