* A grid column of editor type 3 edits its cells in a spin box (the
* column's editor control, with its range): Up and Down stay the grid's
* row keys, and a typed value outside a required range becomes the
* nearer bound while the editor stays open on the row.
CREATE TABLE stock (name CHAR(10), qty NUMERIC(5))
USE stock
APPEND BLANK
REPLACE name WITH "bolt", qty WITH 4
APPEND BLANK
REPLACE name WITH "nut", qty WITH 9
USE
q = NEW Query("select * from stock")
f = NEW Form()
f.metric = 6
f.move(0, 0, 400, 300)
f.g = NEW Grid(f)
f.g.move(0, 0, 380, 250)
f.g.dataLink = q.rowset
c1 = NEW GridColumn(f.g)
f.g.columns["NAME"] = c1
c1.dataLink = q.rowset.fields["NAME"]
c2 = NEW GridColumn(f.g)
f.g.columns["QTY"] = c2
c2.editorType = 3
c2.dataLink = q.rowset.fields["QTY"]
s = c2.editorControl
? c2.editorType, s.className
s.rangeMin = 1
s.rangeMax = 10
s.rangeRequired = .T.
s.step = 2
f.open()
* QTY of row 1 (rows are 25 pixels high under a heading row).
done = TESTUI("click", f.g, 140, 33)
? "focus:", TESTUI("focus").className
? "row 1:", s.value
done = TESTUI("keys", "{DOWN}")
? "row 2:", s.value
done = TESTUI("keys", "50{TAB}")
? "typed 50:", s.value, TESTUI("focus").className
? q.rowset.save()
f.close()
q.active = .F.
USE stock
LIST name, qty
USE
