* Record scopes walked through the engine's filters: NEXT, RECORD, WHILE
* and FOR, where each walk leaves the record pointer, and LOCATE with
* CONTINUE.
USE people
? "next 0"
LIST NEXT 0
GO 2
LIST NEXT 1 OFF
GO 1
LIST WHILE age > 40
? "while", RECNO()
GO 1
LIST WHILE age < 40
? "stopped on", RECNO()
GO 3
LIST FOR age > 30
? "for from the top", EOF()
GO 1
LIST NEXT 2 FOR age > 40
? "next 2", RECNO()
GO 1
LIST NEXT 3 FOR age < 30 .AND. age > 40
? "next 3", RECNO()
GO 2
LIST REST FOR age < 35 .AND. LEFT(name, 1) = "C"
LIST FOR .NOT. age > 30 .OR. age = 42
TRY
  LIST RECORD 0
CATCH (Exception e)
  ? "record 0:", e.code
ENDTRY
TRY
  LIST RECORD 9
CATCH (Exception e)
  ? "record 9:", e.code
ENDTRY
LIST RECORD 2
LOCATE FOR age < 30
? RECNO(), FOUND()
CONTINUE
? FOUND(), EOF()
LOCATE FOR age > 30
CONTINUE
? "again", RECNO(), FOUND()
GO 1
LOCATE NEXT 2 FOR age < 30
? "next used up", RECNO(), FOUND()
CONTINUE
? RECNO(), FOUND()
SELECT 2
USE crew
TRY
  CONTINUE
CATCH (Exception e)
  ? "continue:", e.code
ENDTRY
