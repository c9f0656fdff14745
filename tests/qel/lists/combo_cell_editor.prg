* A grid column of editor type 4 edits its cells in a combo box: the
* editor's list comes from its dataSource, a click opens it without
* dropping the list, its window is taller than the cell by the drop-down
* height, and the item chosen goes to the field when the row is left.
CREATE TABLE people (name CHAR(10), grade CHAR(1))
USE people
APPEND BLANK
REPLACE name WITH "Ann", grade WITH "A"
APPEND BLANK
REPLACE name WITH "Bob", grade WITH "C"
USE
q = NEW Query("select * from people")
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
f.g.columns["GRADE"] = c2
c2.editorType = 4
c2.dataLink = q.rowset.fields["GRADE"]
? c2.editorType, c2.editorControl.className
c2.editorControl.dataSource = "list A,B,C"
? c2.editorControl.dataSource
f.open()
* GRADE of row 1 (rows are 25 pixels high under a heading row).
done = TESTUI("click", f.g, 140, 33)
cb = TESTUI("focus")
? "focus:", cb.className, cb.hWnd <> 0
? "dropped:", cb.dropDownHeight > 0
* The click did not drop the list. The window's face is the cell (21
* pixels, 0.84 of the grid's 25-pixel units) and its list reaches the
* drop-down height (6 units, 150 pixels) below it; the control keeps the
* cell's height.
? "window:", TESTUI("dropped", cb), cb.dropDownHeight, cb.height
? "value:", cb.value
* Typing B chooses the item; Down leaves the row and writes it.
done = TESTUI("keys", "B")
? "typed:", cb.value
done = TESTUI("keys", "{DOWN}")
? q.rowset.fields["NAME"].value
f.close()
q.active = .F.
USE people
LIST name, grade
USE
