* CREATE SESSION: a new data session with work areas of its own and SET
* settings from the start-up defaults. The default session keeps its tables
* open (a table it holds exclusively opens in no other: "in use by
* another"); a CREATE SESSION set nobody holds closes its tables once
* another session takes over, so the next session opens them again.
SET EXACT ON
USE people EXCLUSIVE
SELECT 3
? ALIAS(), SELECT(), SET("EXACT")
CREATE SESSION
? "[" + ALIAS() + "]", SELECT(), SET("EXACT"), SELECT("people")
TRY
   ? people->name
CATCH (Exception e)
   ? "alias of the default session", e.code
ENDTRY
TRY
   USE people
CATCH (Exception e)
   ? "people", e.code
ENDTRY
USE crew
SET EXACT ON
? ALIAS(), RECCOUNT(), name, SET("EXACT")
CREATE SESSION
? "[" + ALIAS() + "]", SET("EXACT")
USE crew
? ALIAS(), RECNO(), name
