* Run (3101) from the table designer's window: the changed design is saved
* (the question answered Yes), the designer closes, and the table opened
* again in its work area is shown in a browse form.
SET DESIGN ON
CREATE TABLE items (code CHARACTER(4), qty NUMERIC(3, 0))
USE items
APPEND BLANK
REPLACE code WITH "A1", qty WITH 7
MODIFY STRUCTURE
? TESTUI("enabled", 3101)
TESTUI("keys", "{TAB}{TAB}8{TAB}")
TESTUI("command", 3101)
? TESTUI("tabledesigner", "open"), ALIAS(), RECCOUNT(), code, qty, LEN(code)
? TESTUI("windows")
