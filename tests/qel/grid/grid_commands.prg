* The form's edit commands reach the open cell editor of a Grid while its
* cells are edited, not while rows are selected; the grid keeps Page Up
* and Page Down, and Tab while a memo column is current.
CREATE TABLE people (name CHAR(20), notes BLOB(10,1))
USE people
APPEND BLANK
REPLACE name WITH "Ann"
APPEND BLANK
REPLACE name WITH "Bob"
USE
q = NEW Query("select * from people")
f = NEW Form()
f.metric = 6
f.move(0, 0, 400, 300)
f.g = NEW Grid(f)
f.g.move(0, 0, 380, 200)
f.g.dataLink = q.rowset
f.e = NEW EntryField(f)
f.e.move(0, 220, 100, 22)
f.open()
* NAME of row 1: the editor opens over it.
done = TESTUI("click", f.g, 60, 40)
? "select all while editing", TESTUI("update", f, 57642)
f.g.rowSelect = .T.
? "select all with rowSelect", TESTUI("update", f, 57642)
? "the grid keeps the focus", TESTUI("focus") == f.g
* Tab with the NOTES column current goes to the grid (the first column of
* the next row); on NAME it leaves for the next control.
f.g.rowSelect = .F.
done = TESTUI("click", f.g, 260, 40)
f.g.rowSelect = .T.
? "before Tab", f.g.currentColumn
done = TESTUI("keys", "{TAB}")
? "Tab on the memo column", f.g.currentColumn, TESTUI("focus") == f.g
f.g.rowSelect = .F.
done = TESTUI("click", f.g, 60, 40)
f.g.rowSelect = .T.
done = TESTUI("keys", "{TAB}")
? "Tab on the name column", TESTUI("focus") == f.e
f.close()
