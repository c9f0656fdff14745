* The rowset commands of a form's menus: Edit record only while browsing,
* Save and Abandon while the row changed (Abandon also while appending),
* Append, Clear filter while a filter holds, and Requery.
CREATE TABLE people (name CHAR(10))
INSERT INTO people VALUES ('Ann')
INSERT INTO people VALUES ('Bob')
q = NEW Query()
q.sql = "select * from people"
q.active = .T.
r = q.rowset
f = NEW Form("People")
f.rowset = r
f.open()
? "browse", TESTUI("update", f, 2150), TESTUI("update", f, 2155), TESTUI("update", f, 2156), TESTUI("update", f, 2168), TESTUI("update", f, 3120)
TESTUI("command", f, 2150)
? "edit", r.state, TESTUI("update", f, 2150)
r.fields["name"].value = "Amy"
? "modified", TESTUI("update", f, 2155), TESTUI("update", f, 2156)
TESTUI("command", f, 2156)
? "abandoned", r.state, TRIM(r.fields["name"].value)
TESTUI("command", f, 2151)
? "append", r.state, TESTUI("update", f, 2156)
r.fields["name"].value = "Cid"
TESTUI("command", f, 2155)
? "saved", r.state, r.count()
r.filter = "name = 'Bob'"
? "filtered", TESTUI("update", f, 2168), r.count()
TESTUI("command", f, 2168)
? "cleared", TESTUI("update", f, 2168), r.count()
TESTUI("command", f, 3120)
? "requery", r.state, TRIM(r.fields["name"].value)
f.close()
