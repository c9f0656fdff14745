* A command that would write the open .db table over itself is refused with
* 231, whether the target is named with its extension or by TYPE CANTRIX,
* and the table keeps its records.
CREATE TABLE "marks.db" (name CHAR(10), score NUMERIC(5,0))
INSERT INTO "marks.db" VALUES ('ann', 3)
INSERT INTO "marks.db" VALUES ('bob', 5)
USE "marks.db"
TRY
   COPY TO marks TYPE CANTRIX
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
TRY
   COPY TO "marks.db"
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
TRY
   SORT TO marks ON name TYPE CANTRIX
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
TRY
   APPEND FROM "marks.db"
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
TRY
   COPY STRUCTURE TO "marks.db"
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
TRY
   TOTAL ON name TO "marks.db"
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
* The DBF of the same stem is another table.
COPY TO marks
USE
USE "marks.db"
LIST
USE
USE marks
LIST
USE
