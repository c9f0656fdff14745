* A text written to a field of another kind is converted to the field's
* type: a date, a logical and a number (the last with the program's decimal
* point).
CREATE TABLE staff (name CHAR(10), dept CHAR(2), hired DATE, boss BOOLEAN, pay NUMERIC(7,2))
INSERT INTO staff (name, dept) VALUES ("Ann", "A")
INSERT INTO staff (name, dept) VALUES ("Bob", "Q")
q = NEW Query("select * from staff")
r = q.rowset
r.fields["HIRED"].value = "07/08/22"
r.fields["BOSS"].value = "T"
SET POINT TO ","
r.fields["PAY"].value = "12,5"
SET POINT TO "."
? r.fields["HIRED"].value, r.fields["BOSS"].value, r.fields["PAY"].value, r.save()
* A lookup whose key no row has reads as null, time and again, and a
* display value that no row shows stores null.
CREATE TABLE units (code CHAR(2), title CHAR(12))
INSERT INTO units VALUES ("A", "Accounts")
f = r.fields["DEPT"]
f.lookupSQL = "select code, title from units"
? f.value
r.next()
FOR i = 1 TO 200
   v = f.value
   s = replicate("x", i)
NEXT
? v == null, f.value == null
r.first()
FOR i = 1 TO 50
   f.value = "Nothing"
   s = replicate("y", i)
NEXT
? f.value == null, r.modified
r.abandon()
? f.value
