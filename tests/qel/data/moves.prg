* Moves and their errors, USE of a missing table, DELETE and RECALL.
USE people
GO BOTTOM
SKIP
? EOF(), RECNO()
TRY
   SKIP
CATCH (Exception e)
   ? "second SKIP", e.code
ENDTRY
GO TOP
TRY
   SKIP -1
CATCH (Exception e)
   ? "SKIP -1", e.code
ENDTRY
GO 2
SKIP 0
? RECNO(), name
TRY
   GO 0
CATCH (Exception e)
   ? "GO 0", e.code, RECNO()
ENDTRY
TRY
   GO 99
CATCH (Exception e)
   ? "GO 99", e.code, RECNO()
ENDTRY
TRY
   SKIP IN 5
CATCH (Exception e)
   ? "SKIP IN 5", e.code, "[" + e.message + "]"
ENDTRY
DELETE
? DELETED(), RECNO()
DELETE
RECALL
? DELETED()
REPLACE age WITH 12345
? age
USE
? RECNO(), EOF()
TRY
   USE nosuch
CATCH (Exception e)
   ? "USE nosuch", e.code
ENDTRY
