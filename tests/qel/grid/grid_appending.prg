* Down on the last row starts a new row; typed values and Down save it as
* a new record; Down on an empty new row does nothing and Up leaves it
* without writing anything; with allowAddRows off Down on the last row
* stays there.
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
f.open()
* NAME of row 3, then Down: the new row.
done = TESTUI("click", f.g, 250, 78)

done = TESTUI("keys", "{SHIFT-TAB}")

done = TESTUI("keys", "{DOWN}")
? q.rowset.state, q.rowset.count()
done = TESTUI("keys", "Dee{DOWN}")
? q.rowset.state, q.rowset.count()
* The next new row is empty: Down does nothing, Up leaves it.
done = TESTUI("keys", "{DOWN}")
? q.rowset.state
done = TESTUI("keys", "{UP}")
? q.rowset.state, q.rowset.fields["NAME"].value, q.rowset.count()
* Without adding rows Down on the last row stays there.
f.g.allowAddRows = .F.
done = TESTUI("keys", "{DOWN}")
? q.rowset.state, q.rowset.fields["NAME"].value
f.close()
q.active = .F.
USE people
LIST name, age
USE
