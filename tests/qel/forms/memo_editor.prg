* An entry field bound to a memo holds a link to the Editor its viewer
* shows the memo in: memoEditor answers that Editor while the viewer is
* open and null once it closed; showMemoEditor(.F.) closes it, and closing
* the field's form closes it too.
CREATE TABLE memos (id NUMERIC(3), notes BLOB(10,1))
INSERT INTO memos VALUES (1, 'first note')
q = NEW Query("select * from memos")
f = NEW Form()
f.rowset = q.rowset
e = NEW EntryField(f)
e.dataLink = q.rowset.fields["notes"]
f.open()
? "before:", e.memoEditor, TYPE("e.memoEditor")
e.setFocus()
TESTUI("keys", "{F9}")
ed = TESTUI("focus")
v = ed.parent
? "open:", e.memoEditor == ed, e.memoEditor.className, e.memoEditor.parent.text
e.showMemoEditor(.F.)
? "closed:", e.memoEditor, v.hWnd == 0, TYPE("e.memoEditor")
* The field's text is the memo again; typing in a reopened viewer reaches it.
e.showMemoEditor(.T.)
ed = e.memoEditor
v = ed.parent
v.setFocus()
ed.setFocus()
TESTUI("keys", "new ")
f.setFocus()
e.showMemoEditor(.F.)
? "after edit:", TRIM(e.value), e.memoEditor
* A viewer open when its field's form closes goes with it.
e.setFocus()
TESTUI("keys", "{F9}")
v = e.memoEditor.parent
? "viewer open:", v.hWnd <> 0
q.rowset.abandon()
f.close()
? "owner closed, viewer open:", v.hWnd <> 0
* So does the viewer the form's command opened for an Editor bound to a memo.
g = NEW Form()
d = NEW Editor(g)
d.dataLink = q.rowset.fields["notes"]
g.open()
d.setFocus()
TESTUI("command", g, 3111)
v = TESTUI("focus").parent
? "editor's viewer:", v.text, v.hWnd <> 0
g.close()
? "editor's form closed, viewer open:", v.hWnd <> 0
