* PageDown and PageUp typed in an EntryField of a form without a menu bar
* move the form's rowset a row (staying at the ends); on a form with a
* menu bar PageUp does nothing. A command nobody handles is disabled on a
* form without menus and stays enabled on a running form with a menu bar.
CREATE TABLE people (name CHAR(10))
INSERT INTO people VALUES ('Ann')
INSERT INTO people VALUES ('Bob')
q = NEW Query()
q.sql = "select * from people"
q.active = .T.
f = NEW Form("People")
f.rowset = q.rowset
e1 = NEW EntryField(f)
e1.dataLink = q.rowset.fields["name"]
f.open()
TESTUI("keys", "{PGDN}")
? "page down", TRIM(q.rowset.fields["name"].value), TRIM(e1.value)
TESTUI("keys", "{PGDN}")
? "at the end", TRIM(q.rowset.fields["name"].value)
TESTUI("keys", "{PGUP}")
? "page up", TRIM(q.rowset.fields["name"].value), TRIM(e1.value)
? "unknown command", TESTUI("update", f, 9999)
f.close()
mb = NEW MenuBar(f)
m = NEW Menu(mb, "file")
f.open()
q.rowset.last()
TESTUI("keys", "{PGUP}")
? "with a menu bar", TRIM(q.rowset.fields["name"].value), TESTUI("update", f, 9999)
f.close()
