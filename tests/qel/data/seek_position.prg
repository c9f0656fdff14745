* What a SEEK leaves: the found record is the one every later command reads,
* changes and moves from (the record is read when first used), a relation's
* child follows it, a deleted record found with SET DELETED OFF reads as
* deleted (hidden once SET DELETED is ON, also in a table already open),
* and a record not yet saved is written before the search.
SELECT 2
USE orders EXCLUSIVE
INDEX ON name TAG name
SELECT 1
USE people EXCLUSIVE
INDEX ON name TAG name
GO 1
SEEK "CID"
? RECNO(), name, age, DELETED()
REPLACE age WITH age + 1
GO 1
? name, age
SEEK "CID"
? name, age
SEEK "ANN"
SKIP
? "after ANN:", name
SET RELATION TO name INTO orders
SEEK "BOB"
? name, orders->item
SEEK "ANN"
? name, orders->item, EOF(2)
SET RELATION TO
GO 2
DELETE
SET DELETED OFF
SEEK "BOB"
? "deleted:", FOUND(), RECNO(), DELETED()
SET DELETED ON
SEEK "BOB"
? "hidden:", FOUND(), EOF()
* SET DELETED reaches tables already open.
COUNT TO k
? "counted:", k
SET DELETED OFF
RECALL ALL
APPEND BLANK
REPLACE name WITH "DON", age WITH 50
SEEK "ANN"
SEEK "DON"
? "new:", FOUND(), RECNO(), age
SET FILTER TO age > 40
SEEK "CID"
? "filtered:", FOUND(), EOF()
SEEK "DON"
? "filtered:", FOUND(), name
USE
