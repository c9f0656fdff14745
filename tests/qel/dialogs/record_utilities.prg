* The record utilities of a running form over its rowset: Count shows how
* many rows meet a condition, Calculate sums a field, Delete with an empty
* condition asks first (No keeps the dialog), and deleting all rows leaves
* the rowset at its first row; a cancelled dialog does nothing.
CREATE TABLE orders (id NUMERIC(3), amount NUMERIC(8,2), tax NUMERIC(6,2))
INSERT INTO orders (id, amount, tax) VALUES (1, 5, 0.5)
INSERT INTO orders (id, amount, tax) VALUES (2, 15, 1.5)
INSERT INTO orders (id, amount, tax) VALUES (3, 25, 2.5)
q = NEW Query("select * from orders")
f = NEW Form()
f.rowset = q.rowset
f.open()
q.rowset.last()
TESTUI("command", f, 2181)
TESTUI("command", f, 2182)
TESTUI("command", f, 2181)
? q.rowset.fields["id"].value
TESTUI("command", f, 2152)
q.requery()
? q.rowset.endOfSet
f.close()
