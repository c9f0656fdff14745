* A record deleted from a second-format table is gone at once, whatever SET
* DELETED says: listings, counts and moves no longer see it, and the work
* area moves on to the next record.
CREATE TABLE "items.db" (item CHAR(4), qty NUMERIC(3))
INSERT INTO "items.db" VALUES ('a', 1)
INSERT INTO "items.db" VALUES ('b', 2)
INSERT INTO "items.db" VALUES ('c', 3)
INSERT INTO "items.db" VALUES ('d', 4)
USE items.db
GO 1
DELETE
? item, DELETED()
?
SCAN
   ?? item
ENDSCAN
COUNT TO n
SUM qty TO total
? n, total
GO TOP
? item
DELETE FOR qty = 3
? item, EOF()
?
SCAN
   ?? item
ENDSCAN
SET DELETED ON
SET DELETED OFF
?
SCAN
   ?? item
ENDSCAN
USE
USE items.db
?
SCAN
   ?? item
ENDSCAN
