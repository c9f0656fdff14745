* A damaged table (its header's record size disagrees with its fields) is
* refused with the engine's message; the area stays closed, the file is not
* touched, and the program goes on. APPEND FROM it appends nothing and leaves
* the target's records and header as they were.
TRY
   USE broken
CATCH (Exception e)
   ? "broken", e.code, "Corrupt table header" $ e.message
ENDTRY
? "[" + ALIAS() + "]", RECNO()
USE people
? ALIAS(), RECCOUNT(), name
COPY FILE people.dbf TO people.orig
TRY
   APPEND FROM broken
CATCH (Exception e)
   ? "append", e.code, RECCOUNT()
ENDTRY
USE
