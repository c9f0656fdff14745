* A Grid over a Query's rowset edits cells in place: the cell's editor
* opens with its text selected, typed text and Down store it in the row; a
* value the column's valid refuses keeps the grid on its cell through
* every Down, Esc takes the stored value back, and nothing reaches the
* table.
CREATE TABLE people (name CHAR(20), age NUMERIC(3, 0))
USE people
APPEND BLANK
REPLACE name WITH "Ann", age WITH 30
APPEND BLANK
REPLACE name WITH "Bob", age WITH 40
APPEND BLANK
REPLACE name WITH "Cy", age WITH 50
USE
q = NEW Query("select * from people")
f = NEW Form()
f.metric = 6
f.move(0, 0, 400, 300)
f.g = NEW Grid(f)
f.g.move(0, 0, 380, 250)
f.g.dataLink = q.rowset
c1 = NEW GridColumn(f.g)
f.g.columns["name"] = c1
c1.dataLink = q.rowset.fields["NAME"]
c2 = NEW GridColumn(f.g)
f.g.columns["AGE"] = c2
c2.dataLink = q.rowset.fields["AGE"]
c2.editorControl.valid = {|| this.value <= 150}
? f.g.columns.size, f.g.columns[1] == c1, f.g.columns["NAME"] == c1
* The columns' editors and headings are objects of the column classes.
? c1.editorControl.className, c1.headingControl.className
c1.editorControl.onGotFocus = {; ? "the NAME editor opens"}
f.g.onSelChange = {; ? "cell", this.currentColumn, q.rowset.fields["NAME"].value}
f.open()
* AGE of row 2 (rows are 25 pixels high under a heading row), then back
* to NAME by key: the whole text is selected and typing replaces it.
done = TESTUI("click", f.g, 250, 62)
done = TESTUI("keys", "{SHIFT-TAB}Zed{DOWN}")
? q.rowset.fields["NAME"].value, q.rowset.fields["AGE"].value
* AGE of row 2 again: 200 is refused, Down stays, twice.
done = TESTUI("click", f.g, 250, 62)
done = TESTUI("keys", "{SHIFT-TAB}{TAB}200{DOWN}")
? q.rowset.fields["NAME"].value, f.g.currentColumn
done = TESTUI("keys", "{DOWN}")
? q.rowset.fields["NAME"].value, f.g.currentColumn
done = TESTUI("keys", "{ESC}")
? c2.editorControl.value
done = TESTUI("keys", "{DOWN}")
? q.rowset.fields["NAME"].value
f.close()
q.active = .F.
USE people
LIST name, age
USE
