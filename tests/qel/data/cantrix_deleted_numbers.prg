* A .db table numbers its records 1 to its count, also after a record was
* deleted while the table is open: the numbers close up as they will when
* the table is opened again.
SET EXCLUSIVE ON
CREATE TABLE "seq.db" (k CHAR(3))
INSERT INTO "seq.db" (k) VALUES ('aaa')
INSERT INTO "seq.db" (k) VALUES ('bbb')
INSERT INTO "seq.db" (k) VALUES ('ccc')
INSERT INTO "seq.db" (k) VALUES ('ddd')
USE seq.db
GO 2
DELETE
? RECCOUNT(), RECNO(), k
GO 3
? RECNO(), k
TRY
  GO 4
CATCH (Exception e)
  ? e.code
ENDTRY
GO BOTTOM
SKIP
? RECNO(), EOF()
COUNT FOR RECNO() > 1 TO n
? n
LIST
USE seq.db
LIST
