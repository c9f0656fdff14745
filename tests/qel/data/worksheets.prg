* Worksheets in a double-byte locale (VORN_CODEPAGE 932): APPEND FROM ...
* TYPE WJ2 imports the worksheet's active range into a temporary table,
* appends its columns by position and removes the table; damaged and
* protected worksheets raise their errors and append nothing. COPY TO ...
* TYPE WJ3 writes "$$$$$$$$.TMP" beside the target for the converter, which
* is not there. The worksheets are written by make_worksheets.py.
SET TALK OFF
DECLARE t[1]
CREATE TABLE sheet (name CHAR(10), age NUMERIC(5,1), born DATE)
USE sheet
APPEND FROM sheet.wj2 TYPE WJ2
? RECCOUNT()
LIST name, age, DTOS(born)
? ADIR(t, "ZQV*.*")
DECLARE files[4]
files[1] = "nobof.wj2"
files[2] = "cut.wj2"
files[3] = "locked.wj2"
files[4] = "none.wj2"
FOR i = 1 TO 4
   f = files[i]
   TRY
      APPEND FROM (f) TYPE WJ2
   CATCH (Exception e)
      ? f, e.code
   ENDTRY
NEXT
? RECCOUNT(), ADIR(t, "ZQV*.*")
USE people
COPY TO out TYPE WJ3
? FILE("$$$$$$$$.TMP"), FILE("out.wj3")
TRY
   COPY TO out TYPE WJ3
CATCH (Exception e)
   ? "again", e.code
ENDTRY
USE $$$$$$$$.TMP
LIST
