* COPY TABLE copies a .db table with its family: its blob file and index
* files (a keyed copy opens in key order, with the same tags); a copy into
* a DBF name or over an existing table is refused.
CREATE TABLE "src.db" (name CHAR(6), age NUMERIC(3,0), notes BLOB(10,1))
USE "src.db" EXCLUSIVE
APPEND BLANK
REPLACE name WITH "BOB", age WITH 42, notes WITH REPLICATE("b", 300)
APPEND BLANK
REPLACE name WITH "ANN", age WITH 31, notes WITH "short"
INDEX ON name TAG p PRIMARY
INDEX ON age TAG age
USE
COPY TABLE "src.db" TO "dup.db"
USE "dup.db"
? TAGCOUNT(), ORDER()
LIST name, age, LEN(notes)
SET ORDER TO age
LIST name
USE
? FILE("dup.mb"), FILE("dup.px")
TRY
   COPY TABLE "src.db" TO "dup.db"
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
TRY
   COPY TABLE "src.db" TO "dup.dbf"
CATCH (Exception e)
   ? e.code
ENDTRY
