* Editing: DELETE marks the record (a second DELETE counts 0), a number too
* wide for its field, PACK removes the deleted records without asking even
* under SET SAFETY, CONVERT's widths, INSERT without BLANK, APPEND BLANK with
* the REPLACE after it, and scopes with conditions.
USE crew
GO 2
SET TALK ON
DELETE
? DELETED(), RECNO()
DELETE
SET TALK OFF
GO 1
REPLACE age WITH 12345
? age
USE people EXCLUSIVE
GO 3
DELETE
PACK
? RECCOUNT(), "after PACK with SAFETY ON"
SET SAFETY OFF
PACK
? RECCOUNT(), RECNO(), name
TRY
   CONVERT TO 7
CATCH (Exception e)
   ? "CONVERT TO 7", e.code
ENDTRY
TRY
   CONVERT TO 25
CATCH (Exception e)
   ? "CONVERT TO 25", e.code
ENDTRY
INSERT
? RECCOUNT()
APPEND BLANK
REPLACE name WITH "EVE", age WITH 50
? RECCOUNT(), RECNO(), name, age
REPLACE ALL age WITH age + 1 FOR age < 50
LIST OFF
DELETE ALL FOR name = "EVE"
LIST OFF
RECALL ALL
? DELETED(), RECNO()
USE
