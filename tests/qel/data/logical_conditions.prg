* A logical field written alone as a condition: the scoped commands, LOCATE
* and SET FILTER read its value from each record.
CREATE TABLE flags (name CHAR(4), ok BOOLEAN)
USE flags
APPEND BLANK
REPLACE name WITH "ANN", ok WITH .T.
APPEND BLANK
REPLACE name WITH "BOB", ok WITH .F.
APPEND BLANK
REPLACE name WITH "CID", ok WITH .T.
LIST name FOR ok
GO TOP
LIST name WHILE ok
COUNT FOR ok TO n
? "count", n
LOCATE FOR ok
? "locate", RECNO(), FOUND()
CONTINUE
? "continue", RECNO(), FOUND()
SET FILTER TO ok
GO TOP
LIST name
SET FILTER TO
DELETE FOR ok
LIST name, DELETED()
