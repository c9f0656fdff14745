* An Editor bound to a memo field asks the rowset before typing changes
* its text: with autoEdit off a browsing rowset keeps the text and the bell
* sounds; with autoEdit on the first key begins the edit.
CREATE TABLE memos (id NUMERIC(3), body BLOB(10,1))
INSERT INTO memos VALUES (1, 'old')
q = NEW Query()
q.sql = "select * from memos"
q.active = .T.
f = NEW Form()
e = NEW Editor(f)
e.dataLink = q.rowset.fields["body"]
other = NEW EntryField(f)
other.top = 100
f.open()
q.rowset.autoEdit = .F.
nBeeps = TESTUI("beeps")
TESTUI("keys", "x{DEL}")
? q.rowset.state, e.value, TESTUI("beeps") - nBeeps
q.rowset.autoEdit = .T.
TESTUI("keys", "new ")
? q.rowset.state, e.value
q.rowset.abandon()
* The program's write of value asks the same: with autoEdit off a browsing
* rowset refuses it (282) and keeps its row; an edit begun takes it.
q.rowset.autoEdit = .F.
TRY
   e.value = "put"
CATCH (Exception x)
   ? x.code, q.rowset.state, e.value
ENDTRY
? q.rowset.beginEdit()
e.value = "put"
? q.rowset.state, q.rowset.fields["body"].value
q.rowset.abandon()
* Typing stays through a notice that leaves the row being edited (the
* controls refreshed under it), and leaving the Editor saves it.
q.rowset.autoEdit = .T.
e.setFocus()
TESTUI("keys", "{CTRL-HOME}kept ")
q.rowset.refreshControls()
? q.rowset.state, e.value
other.setFocus()
? q.rowset.state, q.rowset.fields["body"].value
q.rowset.abandon()
f.close()
q.active = .F.
