* Work areas and the record functions: the free area, selection errors, quiet
* answers for names that are no work area, and the fields of a table.
USE people
SELECT 2
USE crew
SELECT 3
USE staff
SELECT 5
? SELECT(), WORKAREA(), RECNO(), RECCOUNT(), EOF(), BOF(), DELETED()
TRY
   SELECT 228
CATCH (Exception e)
   ? "SELECT 228", e.code
ENDTRY
? WORKAREA()
? SELECT("nosuch"), FOUND("nosuch")
? SELECT("crew"), ALIAS(3), RECNO("staff")
TRY
   SKIP
CATCH (Exception e)
   ? "SKIP", e.code, "[" + e.message + "]"
ENDTRY
SELECT people
? "[" + FIELD(0) + "]", "[" + FIELD(999) + "]", FIELD(1), FIELD(2, 2), FCOUNT()
? FLENGTH(1), FLENGTH(2), FDECIMAL(2), FLENGTH(3), RECSIZE(), ISMARKED()
? RIGHT(DBF(), 10), LUPDATE() = LUPDATE("crew")
SELECT B
? ALIAS(), SELECT()
