* The notice that another holder changed the row is shown over the form
* of the control whose edit found it: a top-level form owns the box, an MDI
* form's box is owned by the main frame that holds the form. The control
* keeps the focus, and the key that started the edit goes into it.
CREATE TABLE people (name CHAR(10), qty NUMERIC(6, 2))
INSERT INTO people VALUES ('Bob', 1)
q = NEW Query()
q.sql = "select * from people"
q.active = .T.
q.rowset.autoEdit = .T.
q2 = NEW Query()
q2.sql = "select * from people"
q2.active = .T.
t = NEW Form("Top")
t.mdi = .F.
t.metric = 6
t.move(10, 10, 300, 200)
Notice(t, "Dora", .T.)
m = NEW Form("Mdi")
m.metric = 6
Notice(m, "Eve", .F.)
q2.active = .F.
q.active = .F.

PROCEDURE Notice(f, name, topLevel)
   LOCAL e
   e = NEW EntryField(f)
   e.dataLink = q.rowset.fields["name"]
   f.open()
   TESTUI("pump")
   q2.rowset.fields["name"].value = name
   ? q2.rowset.save()
   TESTUI("keys", "{HOME}x")
   ? TESTUI("boxowner") == IIF(topLevel, f.text, _app.frameWin.text), TESTUI("focus") == e
   ? q.rowset.state, "[" + TRIM(e.value) + "]"
   q.rowset.abandon()
   f.close()
RETURN
