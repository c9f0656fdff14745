* ALTER TABLE changes a .db table as it changes a DBF table: the records and
* memos stay, an index of a kept field stays; a column there already and a
* table in use are refused, and a name without an extension finds the .db
* table when there is no DBF table of that name.
CREATE TABLE "cx.db" (name CHAR(10), age NUMERIC(3,0), notes BLOB(10,1))
USE "cx.db"
APPEND BLANK
REPLACE name WITH "BOB", age WITH 42, notes WITH "bob's notes"
APPEND BLANK
REPLACE name WITH "ANN", age WITH 31, notes WITH "ann's notes"
USE
CREATE INDEX byname ON "cx.db" (name)
ALTER TABLE "cx.db" ADD email CHAR(20)
ALTER TABLE cx DROP age
USE "cx.db"
SET ORDER TO byname
? FLDCOUNT(), ORDER()
SCAN
   ? name, email, notes
ENDSCAN
SEEK "BOB"
? FOUND()
TRY
   ALTER TABLE "cx.db" ADD x CHAR(1)
CATCH (Exception e)
   ? "in use", e.code
ENDTRY
USE
TRY
   ALTER TABLE cx ADD name CHAR(3)
CATCH (Exception e)
   ? "add", e.code, e.message
ENDTRY
TRY
   ALTER TABLE cx DROP nosuch
CATCH (Exception e)
   ? "drop", e.code, e.message
ENDTRY
