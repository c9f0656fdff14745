* A number or a date whose picture is function codes alone ("@Z", "@B",
* "@Z!") is typed as one without a picture while focused, digits of a number
* entering from the right in the field's width, a date's into its template,
* and shows its codes again once left; its picture still reads empty. So
* does a number whose codes come by the function property alone. The
* saved record is read back.
SET DATE AMERICAN
SET CENTURY ON
CREATE TABLE sums (a NUMERIC(7, 2), b NUMERIC(7, 2), c NUMERIC(5, 0), d DATE, e NUMERIC(6, 2))
INSERT INTO sums (a, b, c, d, e) VALUES (0, 3.5, 0, '2024-12-31', 0)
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
e4 = NEW EntryField(f)
e4.picture = "@Z"
e4.dataLink = q.rowset.fields["d"]
e5 = NEW EntryField(f)
e5.function = "Z"
e5.dataLink = q.rowset.fields["e"]
f.open()
? "[" + TESTUI("text", e1) + "]", "[" + TESTUI("text", e2) + "]", "[" + TESTUI("text", e3) + "]", "[" + e1.picture + "]"
TESTUI("keys", "12.5")
? "[" + TESTUI("text", e1) + "]", "[" + e1.picture + "]"
TESTUI("keys", "{TAB}42{TAB}")
? "[" + TESTUI("text", e1) + "]", "[" + TESTUI("text", e2) + "]", "[" + TESTUI("text", e3) + "]"
TESTUI("keys", "7{TAB}01022023{TAB}")
? "[" + TESTUI("text", e3) + "]", "[" + TESTUI("text", e4) + "]", DTOS(e4.value), "[" + TESTUI("text", e5) + "]"
TESTUI("keys", "6")
? "[" + TESTUI("text", e5) + "]"
TESTUI("keys", "{TAB}")
? "[" + TESTUI("text", e5) + "]"
? q.rowset.save()
f.close()
q.active = .F.
