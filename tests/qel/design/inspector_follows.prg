* The shown inspector follows the design windows: what a click selects, the
* form of the window activated, and a design window opened again; a
* window that closes is let go of.
CREATE TABLE people (name CHAR(20), age NUMERIC(3, 0))
SET DESIGN ON
MODIFY FORM gridform.wfm
f = TESTUI("designed")
TESTUI("command", f, 2105)
? "form:", Shown()
TESTUI("click", f, 50, 270)
? "entry field:", TESTUI("selected", f), Shown()
TESTUI("click", f, 390, 290)
? "nothing selected:", Shown()
CREATE FORM second
g = TESTUI("designed")
? "second window:", Shown()
g.close()
f.close()
MODIFY FORM gridform.wfm
h = TESTUI("designed")
? "opened again:", Shown()
h.close()

* What the inspector shows: its class name row.
FUNCTION Shown
   LOCAL cRows, nAt
   TESTUI("expandall", .T.)
   cRows = TESTUI("rows")
   nAt = AT("className", cRows)
   RETURN IIF(nAt = 0, "(none)", LTRIM(RTRIM(SUBSTR(cRows, nAt + 10, AT(CHR(10), SUBSTR(cRows, nAt)) - 11))))
