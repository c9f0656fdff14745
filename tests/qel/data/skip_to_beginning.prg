* A skip back that passes the first record stops there with BOF() true; only
* a skip that starts on the first record (or at the beginning) raises 186.
CREATE TABLE three (id NUMERIC(3,0))
USE three EXCLUSIVE
FOR i = 1 TO 3
   APPEND BLANK
   REPLACE id WITH i
NEXT
GO 3
SKIP -5
? "3, -5:", RECNO(), BOF()
TRY
   SKIP -1
CATCH (Exception e)
   ? "at the beginning:", e.code, RECNO(), BOF()
ENDTRY
GO 3
SKIP -2
? "3, -2:", RECNO(), BOF()
TRY
   SKIP -3
CATCH (Exception e)
   ? "on the first:", e.code, RECNO(), BOF()
ENDTRY
SKIP 1
? "then on:", RECNO(), BOF()
* A descending order's first record is the last one written.
INDEX ON -id TAG down
GO 2
SKIP -4
? "down:", RECNO(), BOF()
TRY
   SKIP -1
CATCH (Exception e)
   ? "down again:", e.code, RECNO()
ENDTRY
