* One REPLACE statement run again and again finds its fields in the table
* the selected work area holds at each run: two tables open side by side
* and selected in turn, and the field list of SET FIELDS switched on and
* off between runs.
SET TALK OFF
CREATE TABLE lone (name CHAR(6), qty NUMERIC(4,0))
CREATE TABLE ltwo (qty NUMERIC(6,1), name CHAR(4))
SELECT 1
USE lone
SELECT 2
USE ltwo
FOR k = 1 TO 4
   SELECT (IIF(k % 2 = 1, 1, 2))
   APPEND BLANK
   REPLACE name WITH "n" + LTRIM(STR(k)), qty WITH k * 10
NEXT
SELECT 1
LIST
SELECT 2
LIST
SELECT 1
GO TOP
FOR k = 1 TO 3
   IF k = 2
      SET FIELDS TO name
   ENDIF
   IF k = 3
      SET FIELDS OFF
   ENDIF
   TRY
      REPLACE qty WITH 100 + k, name WITH "f" + LTRIM(STR(k))
      ? k, "stored", qty, name
   CATCH (Exception e)
      ? k, "refused", e.code
   ENDTRY
NEXT
SET FIELDS TO
CLOSE ALL
ERASE lone.dbf
ERASE ltwo.dbf
