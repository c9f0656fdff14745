* MODIFY STRUCTURE designs the table of the selected work area, which is
* closed for the design and opened again in the same work area afterwards.
* Save restructures it in one step: a field widened, one added, one
* deleted and a row moved up; the question about the deleted field's data
* is answered Yes, and every record keeps its other values, the backup is
* kept and the index is built again.
SET DESIGN ON
CREATE TABLE people (id NUMERIC(5, 0), name CHARACTER(20), note CHARACTER(10), age NUMERIC(3, 0))
SELECT 3
USE people EXCLUSIVE
FOR i = 1 TO 1000
   APPEND BLANK
   REPLACE id WITH i, name WITH "P" + LTRIM(STR(i)), note WITH "n" + LTRIM(STR(i)), age WITH MOD(i, 90)
NEXT
INDEX ON name TAG name
SELECT 1
SELECT 3
MODIFY STRUCTURE
? TESTUI("tabledesigner", "title"), TESTUI("tabledesigner", "rows"), ALIAS(3) == ""
? TESTUI("tabledesigner", "cell", 1, 5), TESTUI("tabledesigner", "place", 1, 3), TESTUI("tabledesigner", "type", "30")
? TESTUI("tabledesigner", "tab"), TESTUI("tabledesigner", "cell", 1, 3)
? TESTUI("tabledesigner", "place", 2, 1), TESTUI("tabledesigner", "command", 3013), TESTUI("tabledesigner", "rows")
? TESTUI("tabledesigner", "command", 3011), TESTUI("tabledesigner", "type", "city"), TESTUI("tabledesigner", "tab")
? TESTUI("tabledesigner", "tab"), TESTUI("tabledesigner", "type", "15"), TESTUI("tabledesigner", "tab")
* The new last row (CITY) dragged one place up.
? TESTUI("tabledesigner", "move", 3, 2), TESTUI("tabledesigner", "current"), TESTUI("tabledesigner", "cell", 2, 1)
? TESTUI("tabledesigner", "command", 2018), FILE("people.dbk"), TESTUI("tabledesigner", "rows")
FOR i = 0 TO 3
   ? TESTUI("tabledesigner", "cell", i, 1), TESTUI("tabledesigner", "cell", i, 3), TESTUI("tabledesigner", "cell", i, 5)
NEXT
* Shortening a field asks about the data; No writes nothing and the
* designer stays with its edits; closing then asks to save (No).
COPY FILE people.dbf TO before.dbf
? TESTUI("tabledesigner", "place", 1, 3), TESTUI("tabledesigner", "type", "2"), TESTUI("tabledesigner", "command", 2018)
? TESTUI("tabledesigner", "open"), TESTUI("tabledesigner", "cell", 1, 3)
? TESTUI("tabledesigner", "close"), TESTUI("tabledesigner", "open")
? ALIAS(), ALIAS(3), RECCOUNT()
SET ORDER TO TAG name
SEEK "P500"
? FOUND(), id, name, age, city
USE
