* CREATE TABLE makes a table of the given fields; a second CREATE TABLE of
* the same name is refused and leaves the first table as it was.
CREATE TABLE people (name CHAR(10), age NUMERIC(3,0))
USE people
? FCOUNT(), FIELD(1), FLENGTH(1), FIELD(2), FLENGTH(2), FDECIMAL(2), RECCOUNT()
APPEND BLANK
REPLACE name WITH "ANN", age WITH 31
USE
TRY
   CREATE TABLE people (other CHAR(5))
CATCH (Exception e)
   ? "exists", e.code
ENDTRY
CREATE TABLE "kinds.dbf" (c CHARACTER(3), n DECIMAL(6, 2), d DATE, b BOOLEAN, m BLOB(10, 1))
CREATE TABLE "UPPER.DBF" (m BLOB)
TRY
   CREATE TABLE bad (x CHAR(0))
CATCH (Exception e)
   ? "bad width", e.code
ENDTRY
TRY
   CREATE TABLE bad (x TEXT)
CATCH (Exception e)
   ? "bad type", e.code
ENDTRY
USE people
? RECCOUNT(), name, age
