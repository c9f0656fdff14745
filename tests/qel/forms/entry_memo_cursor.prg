* Over a memo field's glyph an EntryField shows the arrow, elsewhere in it
* the I-beam; that choice is the field's own, so a text field beside it
* keeps its I-beam, also after the mouse was over the glyph.
CREATE TABLE memos (id NUMERIC(3), notes BLOB(10,1))
INSERT INTO memos VALUES (1, 'a note')
q = NEW Query("select * from memos")
f = NEW Form()
f.metric = 6
f.move(0, 0, 300, 200)
f.rowset = q.rowset
m = NEW EntryField(f)
m.dataLink = q.rowset.fields["notes"]
m.move(10, 10, 120, 22)
t = NEW EntryField(f)
t.value = "text"
t.move(10, 50, 120, 22)
f.open()
TESTUI("move", m)
? "memo glyph", TESTUI("cursor")
TESTUI("move", t)
? "text field", TESTUI("cursor")
TESTUI("move", m)
TESTUI("move", m, 3, 3)
? "memo edge", TESTUI("cursor")
TESTUI("move", t, 60, 11)
? "text centre", TESTUI("cursor")
f.close()
