* Index files that name records the table does not have (another program
* cut the table short): the order and the writes that would keep their keys
* are refused with the engine's error naming the file, no record is shown
* that is not there, and REINDEX and INDEX ON make them of the table's
* records again (the check reads them through an outside reader).
USE people
TRY
   SET ORDER TO TAG name
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
TRY
   SET INDEX TO agex
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
? TAGCOUNT(), "[" + ORDER() + "]"
TRY
   APPEND BLANK
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
? RECCOUNT()
USE people EXCLUSIVE
REINDEX
SET ORDER TO TAG name
LIST name
SET SAFETY OFF
INDEX ON age TO agex
LIST name, age
USE
