* EntryFields bound to a table's fields through function codes: "@S4"
* shows four characters but edits the whole text (what lay beyond stays),
* "@!" stores capitals, "@R" keeps its literals out of the record, "@Z"
* blanks a zero and "@B" left-justifies once the field is left; a logical
* under "Y" takes the localised letter. The saved record is read back.
CREATE TABLE parts (code CHAR(8), maker CHAR(6), phone CHAR(10), qty NUMERIC(7, 2), bin NUMERIC(5, 0), ok BOOLEAN)
INSERT INTO parts (code, maker, phone, qty, bin, ok) VALUES ('abcdefgh', 'x', '', 0, 7, FALSE)
q = NEW Query()
q.sql = "select * from parts"
q.active = .T.
f = NEW Form()
f.rowset = q.rowset
e1 = NEW EntryField(f)
e1.picture = "@S4"
e1.dataLink = q.rowset.fields["code"]
e2 = NEW EntryField(f)
e2.picture = "@!"
e2.dataLink = q.rowset.fields["maker"]
e3 = NEW EntryField(f)
e3.picture = "@R (999) 999-9999"
e3.dataLink = q.rowset.fields["phone"]
e4 = NEW EntryField(f)
e4.picture = "@Z 9999.99"
e4.dataLink = q.rowset.fields["qty"]
e5 = NEW EntryField(f)
e5.picture = "@B 99999"
e5.dataLink = q.rowset.fields["bin"]
e6 = NEW EntryField(f)
e6.picture = "Y"
e6.dataLink = q.rowset.fields["ok"]
f.open()
* Focused, the field holds the whole text; left, it shows four characters.
? "[" + TESTUI("text", e1) + "]"
TESTUI("keys", "{END}{LEFT}{LEFT}Z{TAB}")
? "[" + TESTUI("text", e1) + "]", "[" + TRIM(q.rowset.fields["code"].value) + "]"
TESTUI("keys", "acme{TAB}5551234567{TAB}")
? "[" + TESTUI("text", e2) + "]", "[" + TESTUI("text", e3) + "]"
? "[" + TESTUI("text", e4) + "]", "[" + TESTUI("text", e5) + "]"
TESTUI("keys", "{TAB}{CTRL-Y}42{TAB}y{TAB}")
? "[" + TESTUI("text", e4) + "]", "[" + TESTUI("text", e5) + "]", "[" + TESTUI("text", e6) + "]"
? q.rowset.save()
f.close()
q.active = .F.
