* A memo written on a row being appended reads back before the row is
* saved (as the other fields do), is gone when the row is abandoned and is
* stored by save(); a new row's memo starts empty.
CREATE TABLE notes (id CHAR(4), body BLOB(10,1))
INSERT INTO notes VALUES ('A1', 'first')
q = NEW Query("select * from notes")
r = q.rowset
r.beginAppend()
? "[" + r.fields["body"].value + "]"
r.fields["body"].value = "typed"
r.fields["id"].value = "B2"
? "[" + r.fields["body"].value + "]", "[" + TRIM(r.fields["id"].value) + "]"
r.abandon()
? "[" + r.fields["body"].value + "]"
r.beginAppend()
r.fields["id"].value = "C3"
r.fields["body"].value = "kept"
? r.save(), "[" + r.fields["body"].value + "]"
q.active = .F.
USE notes
LIST OFF id, body
USE
