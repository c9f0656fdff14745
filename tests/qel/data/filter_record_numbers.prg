* Under SET FILTER a work area's RECNO() is the record's own number in
* every order the filter meets: set before or after an index order, and
* after going back to natural order; LOCATE finds by it and COPY TO walks
* the records it names.
CREATE TABLE p (name CHAR(5), age NUMERIC(3,0))
USE p EXCLUSIVE
FOR i = 1 TO 6
   APPEND BLANK
   REPLACE name WITH CHR(71 - i), age WITH i * 10
NEXT
INDEX ON name TAG name
SET ORDER TO
SET FILTER TO age > 20 .AND. age < 60
GO TOP
? "natural:", RECNO(), name
SET ORDER TO name
GO TOP
? "by name:", RECNO(), name
SKIP
? "next:", RECNO(), name
SET ORDER TO
GO TOP
? "natural again:", RECNO(), name
LOCATE FOR age = 50
? "located:", FOUND(), RECNO(), name
COPY TO older FOR age > 30
USE older
LIST
