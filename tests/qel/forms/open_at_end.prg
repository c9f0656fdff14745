* A program that ends while its forms are still open: the forms go after
* the program's variables, so a form must still reach the rowset it is
* registered with (its own rowset and its controls' links) when it ends.
SET SAFETY OFF
CREATE TABLE people (name CHAR(8))
USE people
APPEND BLANK
REPLACE name WITH "ann"
APPEND BLANK
REPLACE name WITH "bob"
USE
q = NEW Query("select * from people")
f = NEW Form()
f.rowset = q.rowset
e = NEW EntryField(f)
e.dataLink = q.rowset.fields["name"]
f.open()
q.rowset.next()
? e.value
* A second form whose only tie to its query is a control's link.
q2 = NEW Query("select * from people")
g = NEW Form()
e2 = NEW EntryField(g)
e2.dataLink = q2.rowset.fields["name"]
g.open()
? e2.value
* A memo viewer open over a form that closes (the viewer goes with it).
CREATE TABLE memos (id NUMERIC(3), notes BLOB(10,1))
INSERT INTO memos VALUES (1, 'a note')
q3 = NEW Query("select * from memos")
h = NEW Form()
e3 = NEW EntryField(h)
e3.dataLink = q3.rowset.fields["notes"]
h.open()
e3.setFocus()
TESTUI("keys", "{F9}")
? TESTUI("focus").parent.text
h.close()
* A form that closes before the end gives the focus back to a field of
* another form whose query only a variable holds.
q4 = NEW Query("select * from people")
k = NEW Form()
e4 = NEW EntryField(k)
e4.dataLink = q4.rowset.fields["name"]
k.open()
e4.setFocus()
k.close()
