* goto() with a record number answers whether the row was reached: a
* number the table does not have, or a move that canNavigate refuses,
* answers false and leaves the row where it was.
CREATE TABLE line (item CHAR(6))
INSERT INTO line VALUES ("nail")
INSERT INTO line VALUES ("bolt")
INSERT INTO line VALUES ("glue")
q = NEW Query("select * from line")
r = q.rowset
r.next()
numbers = {3, 99, 0, -1}
FOR i = 1 TO ALEN(numbers)
   ? numbers[i], r.goto(numbers[i]), r.endOfSet, r.fields["ITEM"].value
NEXT
r.canNavigate = {|| .F.}
? "refused", r.goto(1), r.fields["ITEM"].value
