* A query on a named database: its tables come from the database chosen
* in the look-in box, Save writes "--Database:" and its name on the first
* line, and MODIFY QUERY opens that database again for the designer. A
* header naming a database that cannot be opened is said, and the
* default database serves.
SET DESIGN ON
OPEN DATABASE sales
CREATE QUERY
TESTUI("pump")
? TESTUI("sqldesigner", "sql"), "[" + TESTUI("sqldesigner", "database") + "]"
? TESTUI("sqldesigner", "command", 2018), TESTUI("sqldesigner", "title")
h = FOPEN("salesq.sql")
s = FREAD(h, 200)
FCLOSE(h)
? LEN(s), ASC(SUBSTR(s, 17, 1)), ASC(SUBSTR(s, 18, 1))
? "[" + LEFT(s, 16) + "]", "[" + SUBSTR(s, 19) + "]"
? TESTUI("sqldesigner", "close")
CLOSE DATABASES
MODIFY QUERY salesq
TESTUI("pump")
? TESTUI("sqldesigner", "title"), TESTUI("sqldesigner", "sql"), "[" + TESTUI("sqldesigner", "database") + "]"
* Run: the answer of the named database's table in a browse form.
? TESTUI("sqldesigner", "command", 3104), TESTUI("sqldesigner", "open"), RECCOUNT(), name
USE
* An unknown database: its error, then the default database.
h = FCREATE("lost.sql")
FWRITE(h, "--Database:nosuch" + CHR(13) + CHR(10) + "select * from people")
FCLOSE(h)
MODIFY QUERY lost
? TESTUI("sqldesigner", "sql"), "[" + TESTUI("sqldesigner", "database") + "]"
? TESTUI("sqldesigner", "close")
