* CONVERT: the change-detection field added to the table, or given a new
* width; the records stay and the table opens again in its area.
SET TALK OFF
USE people EXCLUSIVE
CONVERT TO 12
? ALIAS(), RECCOUNT(), FCOUNT(), FIELD(3), FLENGTH(3)
CONVERT
? FCOUNT(), FLENGTH(3)
LIST name, age
TRY
  CONVERT TO 30
CATCH (Exception e)
  ? e.code
ENDTRY
* A structure-extended copy leaves the lock field out.
COPY STRUCTURE EXTENDED TO s
USE s
? RECCOUNT()
