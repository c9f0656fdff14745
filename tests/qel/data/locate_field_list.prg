* LOCATE and CONTINUE see every field of the table while SET FIELDS lists
* only some, and the list is in force again afterwards.
CREATE TABLE parts (id NUMERIC(3,0), nm CHAR(4), qty NUMERIC(4,0))
USE parts
FOR i = 1 TO 4
  APPEND BLANK
  REPLACE id WITH i, nm WITH "p" + STR(i, 1), qty WITH i * 10
NEXT
SET FIELDS TO nm
LOCATE FOR qty >= 20
? FOUND(), RECNO()
CONTINUE
? FOUND(), RECNO()
TRY
  ? qty
CATCH (Exception e)
  ? "outside the list:", e.code
ENDTRY
LIST
