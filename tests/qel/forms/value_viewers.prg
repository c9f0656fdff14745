* F9 on an entry field bound to a memo opens the memo in a viewer form: one
* Editor filling it, titled after the field; F9 again brings that viewer
* back instead of opening another. A second viewer without a stored place
* is moved a quarter inch off the first; a resized viewer stores its place;
* closing a viewer makes the entry field read its value again.
CREATE TABLE memos (id NUMERIC(3), notes BLOB(10,1))
INSERT INTO memos VALUES (1, 'first note')
q = NEW Query("select * from memos")
f = NEW Form()
f.rowset = q.rowset
e = NEW EntryField(f)
e.dataLink = q.rowset.fields["notes"]
e2 = NEW EntryField(f)
e2.top = 3
e2.dataLink = q.rowset.fields["notes"]
f.open()
e.setFocus()
TESTUI("keys", "{F9}")
ed = TESTUI("focus")
v = ed.parent
? ed.className, v.text, ed.anchor, ed.value
? LEFT(v.__fileViewerInfo, 3), v.metric, v.rowset == q.rowset
f.setFocus()
e.setFocus()
TESTUI("keys", "{F9}")
? "same viewer:", TESTUI("focus") == ed
e2.setFocus()
TESTUI("keys", "{F9}")
v2 = TESTUI("focus").parent
? "second viewer moved by", v2.left - v.left, v2.top - v.top
v2.close()
* Text typed in the viewer reaches the field; the entry field shows it
* once the viewer closes.
v.setFocus()
ed.setFocus()
TESTUI("keys", "new ")
v.width = 300
v.close()
* The viewer saved nothing: the row is still being edited.
? "after close:", TRIM(e.value), q.rowset.state
* The settings file of the run lies in its own folder.
h = FOPEN(".config/vorn/VORN.INI")
DO WHILE .NOT. FEOF(h)
   line = FGETS(h)
   IF LEFT(line, 15) == "ViewerPosition="
      ? line
   ENDIF
ENDDO
FCLOSE(h)
q.rowset.abandon()
f.close()
* The viewer of a field that may not change may not change it either; the
* form's command opens the active field's viewer as F9 does.
q2 = NEW Query("select * from memos")
q2.rowset.fields["notes"].readOnly = .T.
g = NEW Form()
r = NEW EntryField(g)
r.dataLink = q2.rowset.fields["notes"]
g.open()
r.setFocus()
? TESTUI("update", g, 3111)
TESTUI("command", g, 3111)
? "read-only viewer may change:", TESTUI("focus").modify
* A field of a work area shows its memo in the viewer, not the text that
* names the field.
USE memos
w = NEW Form()
m = NEW EntryField(w)
m.dataLink = "memos->notes"
w.open()
m.setFocus()
TESTUI("keys", "{F9}")
? TESTUI("focus").className, TESTUI("focus").value
