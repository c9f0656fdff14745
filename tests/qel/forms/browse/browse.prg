* BROWSE opens a form with one Grid over the selected work area: the grid
* moves the area's own record pointer, a value typed into a cell and Down
* reach the record, and closing the form leaves everything else as it was.
CREATE TABLE people (name CHAR(20), age NUMERIC(3, 0))
USE people
APPEND BLANK
REPLACE name WITH "Ann", age WITH 30
APPEND BLANK
REPLACE name WITH "Bob", age WITH 40
APPEND BLANK
REPLACE name WITH "Cy", age WITH 50
GO TOP
BROWSE
? "the program goes on"
* The focus is in the grid's cell editor.
g = TESTUI("focus").parent
f = g.parent
? g.className, f.text, g.columnCount
? f.rowset.fields.size, f.rowset.fields[1].fieldName, f.rowset.fields["AGE"].value
* AGE of record 2 (rows are 25 pixels high under a heading row; the form
* counts in characters of 7 by 21 pixels): 44, Down.
done = TESTUI("click", g, 250 / 7, 62 / 21)
? RECNO(), name
done = TESTUI("keys", "{SHIFT-TAB}{TAB}44{DOWN}")
? RECNO(), name, age
f.close()
? RECNO()
LIST name, age
USE
