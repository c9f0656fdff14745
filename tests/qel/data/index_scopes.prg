* Scopes and filters walk the controlling order: COUNT, LOCATE and CONTINUE
* under a descending tag meet CID, BOB, ANN in that order; SET DELETED hides
* a record from SEEK as from every move (the table opened after it).
USE people EXCLUSIVE
INDEX ON name TAG dn DESCENDING
COUNT FOR age > 30 TO n
? n
LOCATE FOR age < 40
? RECNO(), name
CONTINUE
? RECNO(), name
GO TOP
? RECNO(), name
SET ORDER TO 0
GO 2
DELETE
USE
SET DELETED ON
USE people ORDER TAG dn
? SEEK("BOB"), EOF()
GO TOP
SKIP
? RECNO(), name
USE
