* A table shown in a file preview opens the table designer embedded: its
* view moves into the preview's window, it is read-only and closes no
* work area, its frame is never shown, and the designer closes when the
* preview's window goes. A table that cannot be read shows the
* explanatory view instead.
SET DESIGN ON
CREATE TABLE parts (code CHARACTER(6), label CHARACTER(20))
USE parts
? TESTUI("tabledesigner", "preview", "parts.dbf")
? TESTUI("tabledesigner", "open"), TESTUI("tabledesigner", "rows"), TESTUI("tabledesigner", "cell", 1, 1)
? TESTUI("tabledesigner", "enabled", 2018), TESTUI("tabledesigner", "enabled", 3011)
? TESTUI("tabledesigner", "type", "x"), TESTUI("tabledesigner", "command", 3011), TESTUI("tabledesigner", "rows")
? ALIAS(), TESTUI("windows")
? TESTUI("tabledesigner", "preview", "")
? TESTUI("tabledesigner", "open"), ALIAS()
? TESTUI("tabledesigner", "preview", "nosuch.dbf"), TESTUI("tabledesigner", "open")
* The program may end while a preview shows a table.
? TESTUI("tabledesigner", "preview", "parts.dbf"), TESTUI("tabledesigner", "open")
USE
