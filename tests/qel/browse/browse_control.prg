* A Browse shows the table of a work area: the fields its list names (all
* without one), and it tells the table's moves (onNavigate with the work
* area's number), saves of a changed row (onChange) and of a new one
* (onAppend). Its record-browsing properties are kept and read back.
CREATE TABLE people (name CHAR(20), qty NUMERIC(3, 0))
USE people
APPEND BLANK
REPLACE name WITH "Ann", qty WITH 3
APPEND BLANK
REPLACE name WITH "Bob", qty WITH 4
APPEND BLANK
REPLACE name WITH "Cy", qty WITH 5
GO TOP
f = NEW Form()
f.metric = 6
f.move(0, 0, 400, 300)
f.b = NEW Browse(f)
f.b.move(0, 0, 380, 250)
? f.b.className, f.b.cuaTab, f.b.alias, f.b.fields, f.b.scrollBar
f.b.alias = "people"
f.b.fields = "name, qty"
* Equal by collation: the same list again changes nothing.
f.b.fields = "name, qty"
f.b.mode = 2
f.b.toggle = .F.
f.b.follow = .F.
f.b.delete = .F.
f.b.fieldWidth = 12
f.b.text = "People"
? f.b.mode, f.b.toggle, f.b.follow, f.b.delete, f.b.fieldWidth, f.b.text
? f.b.showDeleted, f.b.showHeading, f.b.showRecNo, f.b.header3D
f.b.onNavigate = {|n|; ? "navigate", n, RECNO()}
f.b.onChange = {; ? "change", people->name}
f.b.onAppend = {; ? "append", RECCOUNT()}
f.open()
* QTY of row 2 (rows are 25 pixels high under a heading row of 25).
done = TESTUI("click", f.b, 250, 62)
done = TESTUI("keys", "9{DOWN}")
? RECNO(), people->qty
* Down from the last row adds a new one; a typed value and Down save it.
done = TESTUI("keys", "{DOWN}")
done = TESTUI("keys", "7{DOWN}")
? RECCOUNT()
* A new list on the open browse builds its columns at once (the empty new
* row left open is given up, as moving off it would, and no blank record
* is written): QTY alone, the first column now, under its own heading; a
* bad list keeps the one it has.
f.b.fields = "qty /H = 'Count'"
done = TESTUI("click", f.b, 40, 37)
done = TESTUI("keys", "8{DOWN}")
TRY
   f.b.fields = "name /x"
CATCH (Exception e)
   ? e.code, f.b.fields
ENDTRY
* A larger font on the open browse: its rows are 21 pixels high now, so
* the point 45 pixels down is on the second row shown (record 2), not on
* the first (record 1) as with rows of 25.
f.b.fontSize = 12
done = TESTUI("click", f.b, 40, 45)
done = TESTUI("keys", "6{UP}")
f.close()
LIST name, qty
TRY
   x = NEW Browse()
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
USE
