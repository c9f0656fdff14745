* EntryFields bound to the fields of a table: the text typed into each is
* written back when the field is left (onChange fires after the write),
* the numeric field shows its picture again, and the rowset saves both.
CREATE TABLE people (name CHAR(10), qty NUMERIC(6, 2))
INSERT INTO people VALUES ('Bob', 1)
q = NEW Query()
q.sql = "select * from people"
q.active = .T.
f = NEW Form()
f.rowset = q.rowset
e1 = NEW EntryField(f)
e1.dataLink = q.rowset.fields["name"]
e1.onChange = {; ? "changed"}
e2 = NEW EntryField(f)
e2.picture = "999.99"
e2.dataLink = q.rowset.fields["qty"]
f.open()
? "[" + e1.value + "]", e2.value
TESTUI("keys", "Ann{TAB}12.5{TAB}")
? e2.value = 12.5, TRIM(q.rowset.fields["name"].value), TESTUI("focus") == e1
? q.rowset.save()
* A valid handler answering false keeps the focus and the old value, and
* shows validErrorMsg once.
e1.valid = {|| .F.}
TESTUI("keys", "Cid{TAB}")
? TESTUI("focus") == e1, TRIM(q.rowset.fields["name"].value)
e1.validErrorMsg = "Name refused"
TESTUI("keys", "{TAB}")
e1.valid = {|| .T.}
TESTUI("keys", "{TAB}")
? TESTUI("focus") == e2, TRIM(q.rowset.fields["name"].value)
q.rowset.abandon()
f.close()
q.active = .F.
