* The add-table dialog of an edited query keeps to its kind of location:
* a query on a named database cannot change it (the look-in box disabled,
* the browse button hidden); a query on the default database lists
* folders only, no database to choose, and tables of another folder join
* the statement with their folder.
SET DESIGN ON
h = FCREATE("salesq.sql")
n = FWRITE(h, "--Database:sales" + CHR(13) + CHR(10) + "SELECT * FROM people")
FCLOSE(h)
MODIFY QUERY salesq
TESTUI("pump")
? TESTUI("sqldesigner", "database"), TESTUI("sqldesigner", "command", 2900)
? TESTUI("sqldesigner", "close")
CREATE TABLE customer (name CHAR(10))
USE
h = FCREATE("custlist.sql")
n = FWRITE(h, "SELECT * FROM customer")
FCLOSE(h)
MODIFY QUERY custlist
TESTUI("pump")
? "[" + TESTUI("sqldesigner", "database") + "]", TESTUI("sqldesigner", "command", 2900)
* Another folder's table: the folder chosen in the look-in box (the
* second of the recent folders, after the work folder).
w = SET("DIRECTORY")
SET DIRECTORY TO salesdata
SET DIRECTORY TO &w
? TESTUI("sqldesigner", "command", 2900), TESTUI("sqldesigner", "sql")
? TESTUI("sqldesigner", "close")
