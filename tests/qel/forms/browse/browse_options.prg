* The clauses of BROWSE that take effect: FIELDS chooses the columns (with
* their settings), NOAPPEND keeps Down on the last row there, NOEDIT types
* nothing into a cell, KEY limits the records to a range of the
* controlling index (and the range stays after the form closes); the
* other clauses are accepted and change nothing.
CREATE TABLE people (name CHAR(20), age NUMERIC(3, 0))
USE people EXCLUSIVE
DECLARE names[5]
names[1] = "Ann"
names[2] = "Bob"
names[3] = "Cy"
names[4] = "Dan"
names[5] = "Eve"
FOR i = 1 TO 5
   APPEND BLANK
   REPLACE name WITH names[i], age WITH 20 + i
NEXT
GO TOP
BROWSE FIELDS name /R /H = "Who"
g = FocusGrid()
? g.columnCount, g.columns[1].headingControl.value, g.columns[1].editorControl.enabled
g.form.close()
BROWSE FREEZE name LOCK 2 WIDTH 10 TITLE "x" FOR age > 1
g = FocusGrid()
? g.columnCount, g.allowAddRows, g.allowEditing
g.form.close()
* NOAPPEND NODELETE: Down on the last row stays there; nothing is added.
GO BOTTOM
BROWSE NOAPPEND NODELETE
g = FocusGrid()
? g.allowAddRows, RECNO()
done = TESTUI("keys", "{DOWN}{DOWN}")
? RECNO(), RECCOUNT(), g.form.rowset.state
g.form.close()
* NOEDIT: the user moves, but types nothing into a cell.
GO TOP
BROWSE NOEDIT
g = FocusGrid()
done = TESTUI("keys", "Zed{DOWN}")
? g.allowEditing, RECNO(), name
g.form.close()
GO TOP
? name
* KEY: the names from B to D, then from D on; the range stays.
INDEX ON name TAG name
BROWSE KEY "B", "D"
FocusGrid().form.close()
LIST name
BROWSE KEY "D"
FocusGrid().form.close()
LIST name
* Without a controlling index: 35, no form, no range.
SET ORDER TO
TRY
   BROWSE KEY "B", "D"
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
? TESTUI("focus") == null
COUNT TO n
? n
USE

* The grid with the focus, or the one whose cell editor has it.
FUNCTION FocusGrid
   f = TESTUI("focus")
RETURN IIF(f.className == "GRID", f, f.parent)
