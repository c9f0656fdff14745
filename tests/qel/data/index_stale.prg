* Index files that name records the table does not have (another program
* cut the table short). Opened shared, the order and the writes that would
* keep their keys are refused with the engine's error naming the file, and
* no record is shown that is not there. Opened exclusively, they are made
* anew from the table's records (the check reads them through an outside
* reader).
USE people SHARED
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
SET ORDER TO TAG name
LIST name
SET INDEX TO agex
LIST name, age
USE
