* A browse form designs what it shows: 3102 closes the form of an SQL
* file and opens the file in the SQL designer, 3103 closes the form of a
* table and opens the table designer on it; each is enabled only for its
* kind of file, and both need SET DESIGN ON.
CREATE TABLE people (name CHAR(20), age NUMERIC(3, 0))
USE people
APPEND BLANK
REPLACE name WITH "Ann", age WITH 30
USE
h = FCREATE("older.sql")
n = FWRITE(h, "SELECT * FROM people WHERE age > 35")
FCLOSE(h)
SET DESIGN OFF
done = TESTUI("browse", "older.sql", 0, .T.)
f = TESTUI("focus").form
? TESTUI("update", f, 3102), "/", TESTUI("update", f, 3103)
SET DESIGN ON
? TESTUI("update", f, 3102), "/", TESTUI("update", f, 3103)
done = TESTUI("command", f, 3102)
? TESTUI("windows")
? TESTUI("sqldesigner", "close")
done = TESTUI("browse", "people.dbf", 0, .T.)
f = TESTUI("focus").form
? TESTUI("update", f, 3102), "/", TESTUI("update", f, 3103)
done = TESTUI("command", f, 3103)
? TESTUI("windows")
