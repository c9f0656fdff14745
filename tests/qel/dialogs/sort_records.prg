* Sort Records on a running form: the form's rows are written into a new
* table sorted on two chosen fields, the second descending. OK without a
* target table says so and the dialog stays; the form's rowset is back on
* its row afterwards. The new table is read back by dbfread as well.
CREATE TABLE orders (customer CHAR(10), amount NUMERIC(8,2))
INSERT INTO orders (customer, amount) VALUES ("BOB", 5)
INSERT INTO orders (customer, amount) VALUES ("ANN", 7)
INSERT INTO orders (customer, amount) VALUES ("BOB", 9)
INSERT INTO orders (customer, amount) VALUES ("ANN", 3)
q = NEW Query("select * from orders")
f = NEW Form()
f.rowset = q.rowset
f.open()
q.rowset.next()
TESTUI("command", f, 2183)
? q.rowset.fields["customer"].value, q.rowset.fields["amount"].value
f.close()
USE sorted
SCAN
  ? customer, amount
ENDSCAN
USE
