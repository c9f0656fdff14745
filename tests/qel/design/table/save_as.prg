* Save As writes the design under another name and never asks about lost
* data: the table it came from stays as it was, and the designer goes on
* with the new table. Go To Field (command 3014) asks for a field number
* and makes that row current; the status pane counts the rows.
SET DESIGN ON
CREATE TABLE source (id NUMERIC(4, 0), name CHARACTER(12), note CHARACTER(8))
USE source EXCLUSIVE
APPEND BLANK
REPLACE id WITH 7, name WITH "seven", note WITH "x"
USE source EXCLUSIVE
MODIFY STRUCTURE
? TESTUI("tabledesigner", "command", 3014), TESTUI("tabledesigner", "current"), TESTUI("tabledesigner", "status")
? TESTUI("tabledesigner", "command", 3013), TESTUI("tabledesigner", "rows")
? TESTUI("tabledesigner", "command", 2019), TESTUI("tabledesigner", "title")
? TESTUI("tabledesigner", "close"), ALIAS()
USE copy
? FCOUNT(), FIELD(1), FIELD(2), RECCOUNT(), id, name
USE source
? FCOUNT(), FIELD(3), note
USE
