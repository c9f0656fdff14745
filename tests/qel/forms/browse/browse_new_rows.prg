* A BROWSE form adds records as a grid over a query does: Down on the last
* row shows a new empty row, Up leaves it and writes nothing; a name typed
* there and Down adds the record and shows the next new row, which Up and
* closing the form leave unwritten.
CREATE TABLE people (name CHAR(20), age NUMERIC(3, 0))
USE people
APPEND BLANK
REPLACE name WITH "Ann", age WITH 30
APPEND BLANK
REPLACE name WITH "Bob", age WITH 40
GO BOTTOM
BROWSE
g = TESTUI("focus").parent
f = g.parent
done = TESTUI("keys", "{DOWN}")
done = TESTUI("keys", "{UP}")
? "left the new row", RECCOUNT(), RECNO(), name
done = TESTUI("keys", "{DOWN}Zed{DOWN}")
done = TESTUI("keys", "{UP}")
? "after a new record", RECCOUNT(), RECNO(), name
done = TESTUI("keys", "{DOWN}")
f.close()
? "closed on a new row", RECCOUNT()
LIST name, age
USE
USE people
? "reopened", RECCOUNT()
USE
