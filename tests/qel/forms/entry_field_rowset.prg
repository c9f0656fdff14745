* An EntryField bound to a field asks the rowset before a key changes its
* text: a browsing rowset begins its edit on the first such key, unless
* autoEdit is off; then the text stays as it is.
CREATE TABLE people (name CHAR(10))
INSERT INTO people VALUES ('Bob')
q = NEW Query()
q.sql = "select * from people"
q.active = .T.
f = NEW Form()
e1 = NEW EntryField(f)
e1.dataLink = q.rowset.fields["name"]
e2 = NEW EntryField(f)
f.open()
q.rowset.autoEdit = .F.
TESTUI("keys", "Ann{END}{BACKSPACE}{HOME}{DEL}")
? q.rowset.state, "[" + TRIM(e1.value) + "]"
* Pasting and cutting are edits too.
TESTUI("keys", "{TAB}{CTRL-C}{TAB}{CTRL-V}{HOME}{SHIFT-END}{CTRL-X}")
? q.rowset.state, "[" + TRIM(e1.value) + "]"
* Moving about edits nothing and begins nothing.
q.rowset.autoEdit = .T.
TESTUI("keys", "{END}{LEFT}{HOME}")
? q.rowset.state
TESTUI("keys", "Ann")
? q.rowset.state, "[" + TRIM(e1.value) + "]"
q.rowset.abandon()
* The program's write of value asks the same: with autoEdit off a browsing
* rowset refuses it (282) and keeps its row; an edit begun takes it.
q.rowset.autoEdit = .F.
TRY
   e1.value = "Cid"
CATCH (Exception e)
   ? e.code, q.rowset.state, "[" + TRIM(q.rowset.fields["name"].value) + "]"
ENDTRY
? q.rowset.beginEdit()
e1.value = "Cid"
? q.rowset.state, "[" + TRIM(q.rowset.fields["name"].value) + "]"
q.rowset.abandon()
f.close()
q.active = .F.
