* Closing a form while a Grid's cell holds a value its column refuses:
* the commit refuses the close, the form stays open with the typed value,
* and nothing reaches the table; once the value is taken back the form
* closes.
CREATE TABLE people (name CHAR(20), age NUMERIC(3, 0))
USE people
APPEND BLANK
REPLACE name WITH "Ann", age WITH 30
APPEND BLANK
REPLACE name WITH "Bob", age WITH 40
USE
q = NEW Query("select * from people")
f = NEW Form()
f.metric = 6
f.move(0, 0, 400, 300)
f.g = NEW Grid(f)
f.g.move(0, 0, 380, 250)
f.g.dataLink = q.rowset
c = NEW GridColumn(f.g)
f.g.columns["AGE"] = c
c.dataLink = q.rowset.fields["AGE"]
c.editorControl.valid = {|| this.value <= 150}
f.open()
* AGE of row 2, 200 typed: refused.
done = TESTUI("click", f.g, 60, 62)
done = TESTUI("keys", "200")
f.close()
? "still open", f.hWnd <> 0, c.editorControl.value
done = TESTUI("keys", "{ESC}")
f.close()
? "closed", f.hWnd == 0
q.active = .F.
USE people
LIST name, age
USE
