* The Grid's focus events fire once when the focus comes from another
* control and once when it leaves to one, not while it moves between the
* grid and its cell editor; onSelChange fires once per change of the cell.
* Activating the grid's window fires onGotFocus, deactivating it
* onLostFocus.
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
f.e = NEW EntryField(f)
f.e.move(0, 260, 100, 22)
f.g = NEW Grid(f)
f.g.move(0, 0, 380, 250)
f.g.dataLink = q.rowset
f.g.onGotFocus = {; ? "grid got the focus"}
f.g.onLostFocus = {; ? "grid lost the focus"}
f.g.onSelChange = {; ? "cell", this.currentColumn, q.rowset.fields["NAME"].value}
f.open()
f.e.setFocus()
? "into the grid"
f.g.setFocus()
? "to the next cell"
done = TESTUI("keys", "{TAB}")
done = TESTUI("keys", "{DOWN}")
? "a click on a cell"
done = TESTUI("click", f.g, 60, 40)
? "out of the grid"
f.e.setFocus()
* The grid activated and deactivated (as the window system tells a window).
done = TESTUI("activate", f.g, .T.)
done = TESTUI("activate", f.g, .F.)
f.close()
