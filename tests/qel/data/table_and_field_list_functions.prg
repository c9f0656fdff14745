* ISTABLE() asks the current database, or the one a :name: prefix names,
* whether a table exists; FLDLIST() shows the SET FIELDS list, an entry
* or all of them (fields qualified by their alias, /R after a read-only
* one, a calculated item as name = expression), empty past its end.
CREATE TABLE people (name CHAR(10), age NUMERIC(3,0))
CREATE TABLE other (city CHAR(10))
? ISTABLE("people"), ISTABLE("nosuch"), ISTABLE(":nosuch:people"), ISTABLE("people.dbf")
USE people
SELECT 2
USE other
SELECT 1
? "[" + FLDLIST() + "]"
SET FIELDS TO name, age /R, B->city, twice = age * 2
? FLDLIST()
? FLDLIST(2), "[" + FLDLIST(9) + "]"
TRY
  ? FLDLIST(0)
CATCH (Exception e)
  ? e.code, e.message
ENDTRY
