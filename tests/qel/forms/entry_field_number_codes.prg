* A number whose picture is function codes alone ("@Z", "@B", "@Z!") is
* typed as a number without a picture while focused, digits entering from
* the right in the field's width, and shows its codes again once left; its
* picture still reads empty. The saved record is read back.
CREATE TABLE sums (a NUMERIC(7, 2), b NUMERIC(7, 2), c NUMERIC(5, 0))
INSERT INTO sums (a, b, c) VALUES (0, 3.5, 0)
q = NEW Query()
q.sql = "select * from sums"
q.active = .T.
f = NEW Form()
f.rowset = q.rowset
e1 = NEW EntryField(f)
e1.picture = "@Z"
e1.dataLink = q.rowset.fields["a"]
e2 = NEW EntryField(f)
e2.picture = "@B"
e2.dataLink = q.rowset.fields["b"]
e3 = NEW EntryField(f)
e3.picture = "@Z!"
e3.dataLink = q.rowset.fields["c"]
f.open()
? "[" + TESTUI("text", e1) + "]", "[" + TESTUI("text", e2) + "]", "[" + TESTUI("text", e3) + "]", "[" + e1.picture + "]"
TESTUI("keys", "12.5")
? "[" + TESTUI("text", e1) + "]", "[" + e1.picture + "]"
TESTUI("keys", "{TAB}42{TAB}")
? "[" + TESTUI("text", e1) + "]", "[" + TESTUI("text", e2) + "]", "[" + TESTUI("text", e3) + "]"
TESTUI("keys", "7{TAB}")
? "[" + TESTUI("text", e3) + "]"
? q.rowset.save()
f.close()
q.active = .F.
