* A closing form: a text still being typed into an entry field is
* committed, and the rowset behind its two fields saves once; a current
* field whose valid refuses keeps the form open with its edit uncommitted;
* a form opened again shows what its fields hold now.
CREATE TABLE people (name CHAR(10), city CHAR(10))
INSERT INTO people VALUES ('Bob', 'Oslo')
q = NEW Query()
q.sql = "select * from people"
q.active = .T.
r = q.rowset
r.onSave = {; ? "saved"}
f = NEW Form()
e1 = NEW EntryField(f)
e1.dataLink = r.fields["name"]
e2 = NEW EntryField(f)
e2.dataLink = r.fields["city"]
f.open()
TESTUI("keys", "Ann")
? "closed", f.close()
? TRIM(r.fields["name"].value), TRIM(r.fields["city"].value)
f.open()
e1.valid = {|| .F.}
TESTUI("keys", "Cid")
? "refused", f.close(), f.hWnd <> 0
? TRIM(r.fields["name"].value)
e1.valid = {|| .T.}
? "closed", f.close()
? TRIM(r.fields["name"].value)
* Changed while the form was closed: opening shows the new value.
r.fields["name"].value = "Dan"
r.save()
f.open()
? "[" + e1.value + "]"
f.close()
* Ended without questions (nothing left for its modal loop, canClose
* refusing): the text typed is not committed and nothing is saved.
PUBLIC t
f.mdi = .F.
f.canClose = {|| .F.}
t = NEW Timer()
t.interval = 0.05
t.onTimer = {; t.enabled = .F.; TESTUI("keys", "Eve")}
t.enabled = .T.
? "modal", f.readModal()
? TRIM(r.fields["name"].value)
q.active = .F.
