* A Grid's memo column edits in an Editor over the current cell with a
* button at its right (a 100-pixel cell: 78 for the text, 22 for the
* button). The button drops the popup editor "PopupColumnEditor" on the
* form under the cell, dropDownHeight high, with the focus; a second click
* closes it, the text typed there reaches the field and the caret returns
* to the cell. A popup taller than the form takes the larger space beside
* the cell; changing wrap reopens it at its line. A memo changed while the
* grid moves between rows keeps its text.
CREATE TABLE notes (name CHAR(10), memo BLOB(10,1))
USE notes
APPEND BLANK
REPLACE name WITH "Ann", memo WITH "first line"
APPEND BLANK
REPLACE name WITH "Bob", memo WITH "second"
USE
q = NEW Query("select * from notes")
f = NEW Form()
f.metric = 6
f.move(0, 0, 400, 300)
f.g = NEW Grid(f)
f.g.move(0, 0, 380, 250)
f.g.dataLink = q.rowset
c1 = NEW GridColumn(f.g)
f.g.columns["NAME"] = c1
c1.dataLink = q.rowset.fields["NAME"]
c2 = NEW GridColumn(f.g)
f.g.columns["MEMO"] = c2
c2.dataLink = q.rowset.fields["MEMO"]
e = c2.editorControl
? c2.editorType, e.className, e.wrap, e.evalTags
f.open()
* The memo cell of row 1, then its button.
done = TESTUI("click", f.g, 140, 37)
? "live", e.left, e.width, e.dropDownHeight
done = TESTUI("click", f.g, 210, 37)
p = TESTUI("focus")
? "popup", p.name, p.className, p.top, p.height, p.visible, p.value
done = TESTUI("keys", "{CTRL-END} two")
done = TESTUI("click", f.g, 210, 37)
? "closed", p.visible, TESTUI("focus") == e, q.rowset.fields["MEMO"].value
* Taller than the form: below the cell there is more room than above.
e.dropDownHeight = 400
done = TESTUI("click", f.g, 210, 37)
? "tall", p.top, p.top + p.height, p.visible
done = TESTUI("keys", "{CTRL-END}")
line = p.lineNo
e.evalTags = .F.
? "reopened", p.visible, line, p.lineNo, p.columnNo, p.evalTags
e.wrap = .F.
? "unwrapped", p.visible, p.wrap, p.lineNo
done = TESTUI("click", f.g, 210, 37)
* Row 2 by its name: row 1 is saved with its memo.
done = TESTUI("click", f.g, 30, 62)
? q.rowset.fields["NAME"].value
q.rowset.fields["MEMO"].value = "changed under the grid"
done = TESTUI("click", f.g, 30, 37)
q.rowset.next()
? q.rowset.fields["MEMO"].value
f.close()
q.active = .F.
USE notes
SCAN
   ? TRIM(name), memo
ENDSCAN
USE
