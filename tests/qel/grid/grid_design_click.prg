* While its form is designed, a click on a Grid's column shows that
* column's GridColumn object in the inspector, not the grid; a click on
* the row indicators and a click on another control show what the
* designer selected.
CREATE TABLE people (name CHAR(20), age NUMERIC(3, 0))
USE people
APPEND BLANK
REPLACE name WITH "Ann", age WITH 30
USE
SET DESIGN ON
MODIFY FORM gridform.wfm
f = TESTUI("designed")
TESTUI("command", f, 2105)
TESTUI("expandall", .T.)
TESTUI("click", f, 60, 40)
? "cell:", TESTUI("selected", f), Shown()
TESTUI("click", f, 60, 10)
? "heading:", TESTUI("selected", f), Shown()
TESTUI("click", f, 5, 40)
? "indicator:", TESTUI("selected", f), Shown()
TESTUI("click", f, 50, 270)
? "entry field:", TESTUI("selected", f), Shown()
f.close()

* What the inspector shows: its class name row.
FUNCTION Shown
   LOCAL cRows, nAt
   TESTUI("expandall", .T.)
   cRows = TESTUI("rows")
   nAt = AT("className", cRows)
   RETURN IIF(nAt = 0, "(none)", LTRIM(RTRIM(SUBSTR(cRows, nAt + 10, AT(CHR(10), SUBSTR(cRows, nAt)) - 11))))
