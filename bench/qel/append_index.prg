* APPEND BLANK and REPLACE of 100k records into a table with a field tag and
* an expression tag, opened exclusively, then 20k more into it opened
* shared: each command writes the index pages it changed at its end.
* Prints the records per second of each.
SET SAFETY OFF
CREATE TABLE apx (id NUMERIC(8,0), name CHAR(20))
USE apx EXCLUSIVE
INDEX ON id TAG id
INDEX ON UPPER(name) + STR(id, 8) TAG nm
t0 = SECONDS()
FOR i = 1 TO 100000
   APPEND BLANK
   REPLACE id WITH i, name WITH "row " + LTRIM(STR(i))
NEXT
t1 = SECONDS()
USE
USE apx SHARED
t2 = SECONDS()
FOR i = 100001 TO 120000
   APPEND BLANK
   REPLACE id WITH i, name WITH "row " + LTRIM(STR(i))
NEXT
t3 = SECONDS()
? "exclusive", INT(100000 / MAX(t1 - t0, 0.001)), "shared", INT(20000 / MAX(t3 - t2, 0.001))
USE
