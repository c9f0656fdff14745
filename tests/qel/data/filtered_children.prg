* A filter hides records from moves and key searches, never from the
* record a table is put on: a relation into a filtered child shows the
* first matching record the filter lets through, or stands at the end.
SELECT 2
USE orders EXCLUSIVE
INDEX ON name TAG name
SET FILTER TO item = "cup"
SELECT 1
USE people SHARED
SET RELATION TO name INTO orders
GO 1
? "ANN:", orders->item, EOF(2), FOUND(2)
GO 2
? "BOB:", orders->item, EOF(2), FOUND(2)
SELECT 2
SET FILTER TO item = "zzz"
SELECT 1
GO 2
? "nothing let through:", orders->item, EOF(2), FOUND(2)
SELECT 2
SET FILTER TO
SELECT 1
GO 1
GO 2
? "no filter:", orders->item, EOF(2)
SET RELATION TO
* Key searches and moves keep to the filter; a record put on by number is shown.
SELECT 2
SET FILTER TO item = "cup"
SEEK "BOB"
? "seek:", FOUND(), RECNO(), name, item
SEEK "ANN"
? "seek refused:", FOUND(), EOF()
GO 1
? "go:", RECNO(), name, item, EOF()
LIST REST OFF name, item
GO 1
SKIP
? "skip:", RECNO(), item
* A record shown outside the filter is written like any other.
GO 1
REPLACE item WITH "pan"
SET FILTER TO
GO 1
? "written:", item
REPLACE item WITH "pen"
* A key range hides the records outside it from moves, not from GO.
SET KEY TO "BOB"
GO 2
? "outside the range:", RECNO(), name, item, EOF()
SKIP
? "back in it:", RECNO(), name, item
SET KEY TO
* SET DELETED hides a deleted record from moves, not from GO.
GO 2
DELETE
SET DELETED ON
USE orders ORDER TAG name
GO 2
? "deleted:", RECNO(), name, item, DELETED()
COUNT TO n
? "counted:", n
* A child related by record number: a record its filter refuses is no match.
SELECT 3
USE people AGAIN ALIAS p2 SHARED
SET FILTER TO age < 40
SELECT 1
SET RELATION TO RECNO() INTO p2
GO 1
? "ANN by number:", p2->name, EOF(3)
GO 2
? "BOB by number:", p2->name, EOF(3)
