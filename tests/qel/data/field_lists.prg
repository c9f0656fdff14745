* SET FIELDS: the list adds items (ALL twice lists every field twice), LIKE
* patterns, fields of another area, a closed area taking the list with it, and
* the 1025th item.
USE people
SET FIELDS TO ALL
SET FIELDS TO ALL
LIST
SET FIELDS TO age
LIST
GO 2
? name, age
SET FIELDS TO
SET FIELDS TO ALL LIKE N*
LIST NEXT 1
GO TOP
SELECT 2
USE crew
SET FIELDS TO ALL
SELECT 1
LIST NEXT 1
SELECT 2
USE
SELECT 1
LIST NEXT 1
? SET("FIELDS")
TRY
  FOR i = 1 TO 520
    SET FIELDS TO ALL
  NEXT
CATCH (Exception e)
  ? "items:", e.code, i
ENDTRY
