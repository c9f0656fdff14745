* A .db table's record commands inside a transaction (a change, a delete,
* an append) are taken back by the rollback with the DBF beside it.
SET EXCLUSIVE ON
CREATE TABLE "amounts.db" (id INT, amt DECIMAL(8,2))
INSERT INTO "amounts.db" (id, amt) VALUES (1, 10)
INSERT INTO "amounts.db" (id, amt) VALUES (2, 32.5)
CREATE TABLE "flat.dbf" (id INT, amt NUMERIC(8,2))
INSERT INTO "flat.dbf" (id, amt) VALUES (1, 10)
SELECT 1
USE amounts.db
SELECT 2
USE flat
? BEGINTRANS()
REPLACE ALL amt WITH amt * 2
SELECT 1
? amt
TRY
  REPLACE ALL amt WITH amt * 2
CATCH (Exception e)
  ? e.code, e.message
ENDTRY
TRY
  DELETE
CATCH (Exception e)
  ? e.code, e.message
ENDTRY
TRY
  APPEND BLANK
CATCH (Exception e)
  ? e.code, e.message
ENDTRY
? ROLLBACK()
SUM amt TO s
? s, RECCOUNT()
SELECT 2
GO TOP
? amt
* Outside a transaction the .db takes changes again.
SELECT 1
REPLACE ALL amt WITH amt + 1
CLOSE ALL
USE amounts.db
LIST
