* Numbers bound to a table's fields without a picture: a field that keeps
* its digits as text is edited in its own width and decimals (the text and
* the template built from the field agree), digits entering from the right
* and the point moving into the decimals; a field kept in binary (a .db
* number, long or money) is edited as a number in memory is. Both tables
* are read back.
CREATE TABLE stock (qty NUMERIC(7, 2), bin NUMERIC(5, 0), rate NUMERIC(8, 3), spare NUMERIC(6, 2))
INSERT INTO stock (qty, bin, rate) VALUES (1.5, 3, 0)
CREATE TABLE "prices.db" (price NUMERIC(7, 2), pieces INTEGER, cost MONEY)
INSERT INTO "prices.db" (price, pieces, cost) VALUES (1.5, 3, 2.25)
q = NEW Query()
q.sql = "select * from stock"
q.active = .T.
f = NEW Form()
f.rowset = q.rowset
e1 = NEW EntryField(f)
e1.dataLink = q.rowset.fields["qty"]
e2 = NEW EntryField(f)
e2.dataLink = q.rowset.fields["bin"]
e3 = NEW EntryField(f)
e3.dataLink = q.rowset.fields["rate"]
e4 = NEW EntryField(f)
e4.dataLink = q.rowset.fields["spare"]
f.open()
? "[" + TESTUI("text", e1) + "]", "[" + TESTUI("text", e2) + "]", "[" + TESTUI("text", e3) + "]", "[" + TESTUI("text", e4) + "]"
TESTUI("keys", "-12.5")
? "[" + TESTUI("text", e1) + "]"
TESTUI("keys", "{TAB}12{BACKSPACE}7{TAB}3.14159{TAB}8{TAB}")
? "[" + TESTUI("text", e1) + "]", "[" + TESTUI("text", e2) + "]", "[" + TESTUI("text", e3) + "]", "[" + TESTUI("text", e4) + "]"
? q.rowset.save()
f.close()
q.active = .F.
q.sql = 'select * from "prices.db"'
q.active = .T.
f.rowset = q.rowset
e1.dataLink = q.rowset.fields["price"]
e2.dataLink = q.rowset.fields["pieces"]
e3.dataLink = q.rowset.fields["cost"]
e4.dataLink = NULL
e4.value = 0
f.open()
? "[" + TESTUI("text", e1) + "]", "[" + TESTUI("text", e2) + "]", "[" + TESTUI("text", e3) + "]"
TESTUI("keys", "12.75{TAB}42{TAB}9.5{TAB}")
? "[" + TESTUI("text", e1) + "]", "[" + TESTUI("text", e2) + "]", "[" + TESTUI("text", e3) + "]"
? q.rowset.save()
f.close()
q.active = .F.
USE "prices.db"
? price, pieces, cost
USE
g = NEW Form()
w = NEW EntryField(g)
w.picture = "9999.99"
w.value = 0
g.open()
TESTUI("keys", "42.75{TAB}")
? w.value
g.close()
