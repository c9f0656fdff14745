* A Cantrix table keeps its primary key as a list of leading fields. Saved
* without one, the designer asks whether to define it; the key dialog takes
* only the field after the last key field, and Cancel there keeps the
* designer open with nothing written. A key once set cannot be cleared
* while the table's other indexes need it.
SET DESIGN ON
CREATE TABLE "pk.db" (a CHAR(10), b CHAR(10), c CHAR(10))
COPY FILE pk.db TO before.db
USE pk.db EXCLUSIVE
MODIFY STRUCTURE
? TESTUI("tabledesigner", "title"), TESTUI("tabledesigner", "canenter", 5, 0)
? TESTUI("tabledesigner", "command", 2018), TESTUI("tabledesigner", "open")
COPY FILE pk.db TO cancelled.db
? TESTUI("tabledesigner", "indexes")
? TESTUI("tabledesigner", "command", 3020), TESTUI("tabledesigner", "indexes"), TESTUI("tabledesigner", "canenter", 5, 0)
? TESTUI("tabledesigner", "command", 3020), TESTUI("tabledesigner", "indexes")
? TESTUI("tabledesigner", "command", 2018), TESTUI("tabledesigner", "close")
USE
t = NEW TableDef()
t.tableName = "pk.db"
t.load()
? t.primaryKey
