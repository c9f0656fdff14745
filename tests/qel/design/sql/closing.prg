* Closing a modified designer asks first: Cancel keeps it, Yes on a new
* query asks a name (cancelled: it stays), No closes without writing; the
* library goes with the document. One designer at a time: opening another
* asks the open one to save, and a refusal keeps the second from opening.
SET DESIGN ON
CREATE TABLE customer (name CHAR(10))
CREATE QUERY
TESTUI("pump")
? "customer.dbf" $ TESTUI("sqldesigner", "sql"), TESTUI("sqldesigner", "modified")
? TESTUI("sqldesigner", "close"), TESTUI("sqldesigner", "open")
? TESTUI("sqldesigner", "close"), TESTUI("sqldesigner", "open")
? TESTUI("sqldesigner", "close"), TESTUI("sqldesigner", "open"), TESTUI("sqldesigner", "library")
? FILE("custlist.sql")
* A second query while the first is open and modified.
CREATE QUERY first
TESTUI("pump")
? TESTUI("sqldesigner", "title"), TESTUI("sqldesigner", "modified")
CREATE QUERY second
? TESTUI("sqldesigner", "title"), FILE("first.sql")
CREATE QUERY second
? TESTUI("sqldesigner", "title"), FILE("first.sql"), TESTUI("sqldesigner", "library")
TESTUI("pump")
? TESTUI("sqldesigner", "close"), TESTUI("sqldesigner", "library")
h = FOPEN("first.sql")
s = FREAD(h, 500)
FCLOSE(h)
? "customer.dbf" $ s, LEFT(s, 14)
* MODIFY QUERY of the saved file loads its statement, no dialog.
MODIFY QUERY first
TESTUI("pump")
? TESTUI("sqldesigner", "title"), TESTUI("sqldesigner", "sql") == s, TESTUI("sqldesigner", "modified")
? TESTUI("sqldesigner", "close")
