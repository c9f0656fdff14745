* A local SQL UPDATE stores computed numbers as the field's text rounded to
* its places (negative ones, ties and fractions included), with the table
* open beside it in another work area; a record lock held there refuses the
* statement, which then changes nothing.
SET TALK OFF
SET SAFETY OFF
CREATE TABLE supd (name CHAR(4), price NUMERIC(9,2), qty NUMERIC(5,0), rate NUMERIC(8,3))
USE supd
FOR i = 1 TO 6
   APPEND BLANK
   REPLACE name WITH "R" + LTRIM(STR(i)), price WITH i * 1.25 - 4, qty WITH i * 3, rate WITH i / 8
NEXT
USE
SELECT 2
USE supd SHARED ALIAS beside
UPDATE supd SET price = price * 1.1 + 0.005, qty = qty / 4, rate = rate * -1 + 0.0005
GO TOP
LIST name, price, qty, rate
GO 3
? RLOCK()
TRY
   UPDATE supd SET qty = 0
CATCH (Exception e)
   ? "refused", e.code
ENDTRY
UNLOCK
SUM qty TO total
? total
USE
ERASE supd.dbf
