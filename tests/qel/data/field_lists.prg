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

* Calculated items: name = expression, read like fields (of their table,
* listed or not) and listed in their place; they read only, a failing
* expression is refused where it is written, and CLEAR FIELDS drops them.
CLEAR FIELDS
SET FIELDS TO name, double = age * 2, tag = LEFT(name, 1) + "!"
LIST
GO 2
? double, tag, TYPE("double"), people->double
SELECT 2
? people->tag
SELECT 1
TRY
   REPLACE double WITH 3
CATCH (Exception e)
   ? "replace", e.code
ENDTRY
TRY
   SET FIELDS TO bad = nosuch + 1
CATCH (Exception e)
   ? "bad", e.code
ENDTRY
? SET("FIELDS"), double
SET FIELDS OFF
? TYPE("double")
CLEAR FIELDS
SET FIELDS ON
? TYPE("double")
* A condition on a calculated item runs in the language.
SET FIELDS TO double = age * 2
COUNT FOR double > 60 TO n
? n
