* A key the template refuses, typed over the whole text that tabbing in
* selected, changes nothing: the bell (with SET BELL ON), the selection
* and the value stay, and leaving the field writes nothing over the record.
SET BELL ON
CREATE TABLE orders (qty NUMERIC(6, 2), phone CHAR(6), due DATE, code CHAR(4))
INSERT INTO orders (qty, phone, due, code) VALUES (1.25, '123456', '2024-12-31', 'ab')
q = NEW Query()
q.sql = "select * from orders"
q.active = .T.
f = NEW Form()
f.rowset = q.rowset
e1 = NEW EntryField(f)
e1.picture = "999.99"
e1.dataLink = q.rowset.fields["qty"]
e2 = NEW EntryField(f)
e2.picture = "@R 999-999"
e2.dataLink = q.rowset.fields["phone"]
e3 = NEW EntryField(f)
e3.dataLink = q.rowset.fields["due"]
e4 = NEW EntryField(f)
e4.picture = "@A"
e4.dataLink = q.rowset.fields["code"]
f.open()
beeps = TESTUI("beeps")
TESTUI("keys", "x")
? "[" + TESTUI("text", e1) + "]", TESTUI("beeps") - beeps
TESTUI("keys", "{TAB}x")
? "[" + TESTUI("text", e2) + "]"
TESTUI("keys", "{TAB}x")
? "[" + TESTUI("text", e3) + "]"
TESTUI("keys", "{TAB}7")
? "[" + TESTUI("text", e4) + "]", TESTUI("beeps") - beeps
* The selection is still there: an accepted key replaces it.
TESTUI("keys", "cd{TAB}")
? q.rowset.fields["qty"].value, q.rowset.fields["phone"].value, DTOS(q.rowset.fields["due"].value), q.rowset.fields["code"].value
? q.rowset.save()
f.close()
q.active = .F.
