* The answer of an embedded SELECT is a work area of its own, an SQL result:
* it opens in the lowest free work area, counts its own records, refuses
* changes, and without ALIAS it is named after its work area ("SQL_" and the
* area's number), which also reaches it as an alias.
CREATE TABLE items (name CHAR(10), qty NUMERIC(5,0))
INSERT INTO items VALUES ('nut', 5)
INSERT INTO items VALUES ('bolt', 3)
INSERT INTO items VALUES ('gear', 7)
CREATE TABLE one (x CHAR(1))
CREATE TABLE two (x CHAR(1))
SELECT 1
USE items SHARED
SELECT 2
USE one
SELECT 3
USE two
SELECT * FROM items WHERE qty > 4
? SELECT(ALIAS()), ALIAS(), DBF(), RECCOUNT(), RECNO()
LIST
GO TOP
TRY
   REPLACE qty WITH 1
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
TRY
   APPEND BLANK
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
? SQL_4->name, RECCOUNT("SQL_4")
* With ALIAS the answer goes by that name; the next free area takes it.
SELECT name FROM items WHERE qty < 6 ALIAS small
? SELECT(ALIAS()), ALIAS(), DBF(), RECCOUNT()
* The table itself is as it was.
SELECT items
? RECCOUNT()
SUM qty TO total
? total
CLOSE ALL
* An answer of no records is a work area too.
SELECT * FROM items WHERE qty > 100
? ALIAS(), RECCOUNT(), EOF()
CLOSE ALL
