* A table opened NOUPDATE refuses REPLACE as it refuses APPEND BLANK: the
* current record's REPLACE with 287 (the table), a scoped one with 286 (the
* field, named), and no record changes.
CREATE TABLE stock (qty NUMERIC(5,0), name CHARACTER(8))
USE stock
APPEND BLANK
REPLACE qty WITH 7, name WITH "seven"
USE stock NOUPDATE
texts = {"REPLACE qty WITH 1", "REPLACE ALL qty WITH 1", "REPLACE name WITH 'x' FOR .T.", ;
         "REPLACE NEXT 1 qty WITH 1", "APPEND BLANK", "DELETE"}
FOR i = 1 TO ALEN(texts)
   cmd = texts[i]
   TRY
      &cmd
   CATCH (Exception e)
      ? cmd, "->", e.code, e.message
   ENDTRY
NEXT
? RECCOUNT(), qty, name, DELETED()
* APPEND BLANK with the REPLACE after it (one command) asks the table first.
TRY
   APPEND BLANK
   REPLACE qty WITH 2
CATCH (Exception e)
   ? "APPEND BLANK + REPLACE ->", e.code, e.message
ENDTRY
? RECCOUNT()
