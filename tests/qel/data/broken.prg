* A damaged table (its header's record size disagrees with its fields) is
* refused with the engine's message; the area stays closed, the file is not
* touched, and the program goes on.
TRY
   USE broken
CATCH (Exception e)
   ? "broken", e.code, "Corrupt table header" $ e.message
ENDTRY
? "[" + ALIAS() + "]", RECNO()
USE people
? ALIAS(), RECCOUNT(), name
USE
