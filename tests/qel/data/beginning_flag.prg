* BOF() tells of the last move only: a move that finds a record clears it,
* so that SKIP -1 from the end of a filtered table goes back to its last
* record instead of failing with 186.
CREATE TABLE marks (id NUMERIC(3,0))
USE marks
FOR i = 1 TO 5
  APPEND BLANK
  REPLACE id WITH i
NEXT
SET FILTER TO id > 10
GO BOTTOM
? "no record", RECNO(), BOF(), EOF()
SET FILTER TO id = 4
GO TOP
? "top", RECNO(), BOF(), EOF()
SKIP
? "end", RECNO(), BOF(), EOF()
SKIP -1
? "back", RECNO(), BOF(), EOF()
SET FILTER TO
GO TOP
TRY
  SKIP -1
CATCH (Exception e)
  ? "before the first", e.code, RECNO(), BOF()
ENDTRY
SKIP 2
? "two on", RECNO(), BOF(), EOF()
GO 1
TRY
  SKIP -1
CATCH (Exception e)
  ? "again", e.code, BOF()
ENDTRY
GO 3
? "go 3", RECNO(), BOF()
