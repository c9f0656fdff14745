* A ListBox whose dataSource is a field shows the field's value for every
* row of its rowset; its value is the field's value at the selected row,
* and the rowset stands where it stood.
CREATE TABLE people (name CHAR(10), age NUMERIC(3, 0))
USE people
APPEND BLANK
REPLACE name WITH "Ann", age WITH 30
APPEND BLANK
REPLACE name WITH "Bob", age WITH 40
APPEND BLANK
REPLACE name WITH "Cy", age WITH 50
GO 2
f = NEW Form()
f.metric = 6
f.move(0, 0, 300, 300)
f.lb = NEW ListBox(f)
f.lb.move(10, 10, 200, 150)
f.lb.dataSource = "field   people->name"
? f.lb.dataSource, RECNO()
f.open()
? LISTCOUNT(f.lb), f.lb.curSel, f.lb.value, RECNO()
f.lb.curSel = 3
? f.lb.curSel, f.lb.value
? RECNO()
* A Field object as the source.
q = NEW Query("select * from people")
f.lb.dataSource = q.rowset.fields["AGE"]
? f.lb.dataSource.fieldName, LISTCOUNT(f.lb), f.lb.value
f.lb.curSel = 2
? f.lb.value, q.rowset.fields["AGE"].value
TRY
   f.lb.dataSource = "field people->nosuch"
CATCH (Exception e)
   ? e.code
ENDTRY
TRY
   f.lb.dataSource = "field nowhere->name"
CATCH (Exception e)
   ? e.code
ENDTRY
* Type-ahead over a field's rows: the next row whose text starts with the
* letter typed, from the top again past the last.
f.lb.dataSource = "field people->name"
f.lb.curSel = 1
f.lb.setFocus()
done = TESTUI("keys", "c")
? "type-ahead:", f.lb.curSel, f.lb.value
done = TESTUI("keys", "a")
? "wrapped:", f.lb.curSel, f.lb.value
* With multiple, selected() gives the selected rows' values, and the
* table stands where it stood.
f.lb.multiple = .T.
done = TESTUI("click", f.lb, 20, 37)
done = TESTUI("keys", "{SHIFT-DOWN}")
r = RECNO()
a = f.lb.selected()
? "multiple:", ALEN(a), RECNO() == r
FOR i = 1 TO ALEN(a)
   ? a[i]
NEXT
f.lb.multiple = .F.
* A text source makes the string list the rows again.
a = {"x", "y"}
f.lb.dataSource = "array a"
? LISTCOUNT(f.lb), f.lb.value
f.close()
q.active = .F.
USE
