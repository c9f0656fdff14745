* SCAN walks the selected table's records in its scope, and every way out of
* the loop leaves the table without the loop's conditions.
CREATE TABLE people (name CHAR(10), age NUMERIC(3))
USE people
APPEND BLANK
REPLACE name WITH "ANN", age WITH 31
APPEND BLANK
REPLACE name WITH "BOB", age WITH 42
APPEND BLANK
REPLACE name WITH "CID", age WITH 27
CREATE TABLE pets (kind CHAR(5))
SELECT 2
USE pets
APPEND BLANK
REPLACE kind WITH "cat"
APPEND BLANK
REPLACE kind WITH "dog"
SELECT 1
? "all"
SCAN
   ? name, age
ENDSCAN
? "for", EOF()
SCAN FOR age > 30
   ? name
ENDSCAN
? "while"
GO TOP
SCAN WHILE age < 40
   ? name
ENDSCAN
? RECNO()
? "next 2"
GO TOP
SKIP
SCAN NEXT 2
   ? name
ENDSCAN
? "nested"
SCAN FOR age < 40
   SELECT 2
   SCAN
      ? people->name, kind
   ENDSCAN
   SELECT 1
ENDSCAN
? "replace"
SCAN FOR age > 40
   REPLACE age WITH age + 1
ENDSCAN
SUM age TO total
? total
? "exit"
SCAN FOR name = "ANN"
   EXIT
ENDSCAN
COUNT TO n
? n
? "return"
? FirstOver(40)
COUNT TO n
? n
? "error caught around the loop"
TRY
   SCAN FOR age > 30
      x = 1 / "a"
   ENDSCAN
CATCH (Exception e)
   ? e.code
ENDTRY
COUNT TO n
? n
? "closed in the body"
SCAN
   ? name
   USE
ENDSCAN
? "[" + ALIAS() + "]"
TRY
   SCAN
   ENDSCAN
CATCH (Exception e)
   ? e.code
ENDTRY
? "done"

FUNCTION FirstOver(limit)
   SCAN FOR age > limit
      RETURN name
   ENDSCAN
RETURN ""
