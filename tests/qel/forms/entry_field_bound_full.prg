* With SET CONFIRM OFF a field bound to a table's field without a picture
* is full where its field ends: a character field of five after five
* letters, a number when no blank is left, a date at its last digit; each
* moves on to the next field, and the saved record holds what was typed.
SET CONFIRM OFF
SET DATE AMERICAN
SET CENTURY ON
CREATE TABLE members (name CHAR(5), qty NUMERIC(4, 0), joined DATE, note CHAR(8))
INSERT INTO members (name, qty) VALUES ('Bob', 1)
q = NEW Query()
q.sql = "select * from members"
q.active = .T.
f = NEW Form()
f.rowset = q.rowset
e1 = NEW EntryField(f)
e1.dataLink = q.rowset.fields["name"]
e2 = NEW EntryField(f)
e2.dataLink = q.rowset.fields["qty"]
e3 = NEW EntryField(f)
e3.dataLink = q.rowset.fields["joined"]
e4 = NEW EntryField(f)
e4.dataLink = q.rowset.fields["note"]
f.open()
TESTUI("keys", "Alexa")
? TESTUI("focus") == e2, TRIM(q.rowset.fields["name"].value)
TESTUI("keys", "1234")
? TESTUI("focus") == e3, q.rowset.fields["qty"].value
TESTUI("keys", "0704202")
? TESTUI("focus") == e3
TESTUI("keys", "4")
? TESTUI("focus") == e4, DTOC(q.rowset.fields["joined"].value)
TESTUI("keys", "ok")
? TESTUI("focus") == e4
? q.rowset.save()
f.close()
q.active = .F.
