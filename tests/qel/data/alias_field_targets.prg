* A field is written by REPLACE, not by assignment: a target through an
* alias other than M is refused with error 71 and the field keeps its
* value; M-> assigns the memory variable of that name.
CREATE TABLE people (name CHAR(8), age NUMERIC(3))
USE people
APPEND BLANK
REPLACE name WITH "ann", age WITH 30
SELECT 2
TRY
   people->age = 31
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
TRY
   people->age += 1
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
m->age = 7
? m->age, people->age
REPLACE people->age WITH 31
? people->age
