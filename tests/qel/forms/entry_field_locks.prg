* A bound EntryField asks the rowset's locks before a key changes its text.
CREATE TABLE people (name CHAR(10), qty NUMERIC(6, 2))
INSERT INTO people VALUES ('Bob', 1)
q = NEW Query()
q.sql = "select * from people"
q.active = .T.
f = NEW Form()
e1 = NEW EntryField(f)
e1.dataLink = q.rowset.fields["name"]
e2 = NEW EntryField(f)
e2.dataLink = q.rowset.fields["qty"]
f.open()
* With autoEdit off a locked set takes the change without an edit.
q.rowset.autoEdit = .F.
TESTUI("keys", "Ann")
? q.rowset.state, "[" + TRIM(e1.value) + "]"
? q.rowset.lockSet(), q.rowset.state
TESTUI("keys", "Ann{TAB}")
? q.rowset.state, "[" + TRIM(q.rowset.fields["name"].value) + "]"
* The set stays locked after the save, and the next change needs no edit.
? q.rowset.save(), q.rowset.isSetLocked(), q.rowset.state
TESTUI("keys", "{SHIFT-TAB}Cid{TAB}")
? q.rowset.state, "[" + TRIM(q.rowset.fields["name"].value) + "]"
? q.rowset.save(), q.rowset.unlock(), q.rowset.state
* Another query changes the row this one shows: the edit's lock reads it
* again, the user is told once, and both fields show what it holds now.
* The box gives the focus back to the field, whose refreshed text is then
* selected: the key typed replaces it and the next key goes on into it.
q.rowset.autoEdit = .T.
q2 = NEW Query()
q2.sql = "select * from people"
q2.active = .T.
q2.rowset.fields["name"].value = "Dora"
q2.rowset.fields["qty"].value = 7
? q2.rowset.save()
? "[" + TRIM(e1.value) + "]", e2.value
TESTUI("keys", "{SHIFT-TAB}{HOME}x")
? q.rowset.state, "[" + TRIM(e1.value) + "]", e2.value
TESTUI("keys", "y")
? "[" + TRIM(e1.value) + "]"
q.rowset.abandon()
f.close()
q2.active = .F.
q.active = .F.
