* A table opened NOUPDATE keeps its deletion marks and its index tags:
* DELETE and RECALL in their forms are refused with 287, DELETE TAG with
* 110 (it wants the table exclusive), and nothing of the files changes.
CREATE TABLE p (name CHAR(5), age NUMERIC(3,0))
USE p EXCLUSIVE
APPEND BLANK
REPLACE name WITH "ANN", age WITH 31
APPEND BLANK
REPLACE name WITH "BOB", age WITH 42
INDEX ON age TAG age
GO 2
DELETE
USE p NOUPDATE
GO 1
DECLARE tries[5]
tries[1] = "DELETE"
tries[2] = "DELETE ALL FOR age > 30"
tries[3] = "RECALL ALL"
tries[4] = "RECALL"
tries[5] = "DELETE TAG age"
FOR i = 1 TO 5
   c = tries[i]
   TRY
      &c
      ? c, "ran"
   CATCH (Exception e)
      ? c, e.code, e.message
   ENDTRY
NEXT
USE p
? TAGCOUNT(), TAG(1)
LIST
