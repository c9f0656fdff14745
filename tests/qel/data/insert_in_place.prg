* INSERT BLANK in natural order puts the new record next to the current
* one (BEFORE: ahead of it), the records after it renumbered, their memos
* and every tag kept in step; under an index order the record is appended.
SET SAFETY OFF
CREATE TABLE ins (n NUMERIC(4), t CHAR(6), m BLOB(10,1))
USE ins EXCLUSIVE
FOR i = 1 TO 100
   APPEND BLANK
   REPLACE n WITH i, t WITH "r" + LTRIM(STR(i)), m WITH "memo " + LTRIM(STR(i))
NEXT
INDEX ON n TAG byn
INDEX ON UPPER(t) TAG byt
SET ORDER TO
* record, BEFORE, the value the new record gets
DECLARE cases[6, 3]
cases[1, 1] = 1
cases[1, 2] = .T.
cases[1, 3] = 1001
cases[2, 1] = 1
cases[2, 2] = .F.
cases[2, 3] = 1002
cases[3, 1] = 50
cases[3, 2] = .T.
cases[3, 3] = 1003
cases[4, 1] = 50
cases[4, 2] = .F.
cases[4, 3] = 1004
cases[5, 1] = 0
cases[5, 2] = .T.
cases[5, 3] = 1005
cases[6, 1] = 0
cases[6, 2] = .F.
cases[6, 3] = 1006
FOR k = 1 TO 6
   IF cases[k, 1] = 0
      GO BOTTOM
   ELSE
      GO cases[k, 1]
   ENDIF
   IF cases[k, 2]
      INSERT BEFORE BLANK
   ELSE
      INSERT BLANK
   ENDIF
   REPLACE n WITH cases[k, 3], t WITH "new" + LTRIM(STR(k))
   ? k, RECNO(), RECCOUNT(), n
NEXT
* The records in natural order around the inserts, memos with them.
?
FOR r = 1 TO 6
   GO r
   ?? LTRIM(STR(n)) + " "
NEXT
?
GO 52
? n, m
GO 53
? n, m
GO 54
? n, m
GO BOTTOM
? RECNO(), n
SKIP -1
? RECNO(), n
* Both tags find every record where it now lies.
SET ORDER TO byn
? SEEK(50), RECNO(), SEEK(51), RECNO(), SEEK(1004), RECNO(), SEEK(100), RECNO()
SET ORDER TO byt
? SEEK("R51"), RECNO(), SEEK("NEW3"), RECNO()
cnt = 0
SET ORDER TO byn
SCAN
   cnt = cnt + 1
ENDSCAN
? cnt
* Under an order the record is appended.
GO TOP
INSERT BLANK
? RECNO(), RECCOUNT()
USE
* A table another may have open is not renumbered under it.
USE ins SHARED
GO 3
TRY
   INSERT BLANK
CATCH (Exception e)
   ? "shared", e.code, e.message
ENDTRY
? RECCOUNT()
USE
