* A SEEK value of another kind than the controlling key's is refused with
* 163 naming the kind the key wants; a text on a numeric key is read as VAL()
* reads it.
CREATE TABLE nums (id NUMERIC(6,0), born DATE, name CHAR(10))
USE nums EXCLUSIVE
FOR i = 1 TO 500
   APPEND BLANK
   REPLACE id WITH i, born WITH {01/01/2000} + i, name WITH LTRIM(STR(i))
NEXT
INDEX ON name TAG name
INDEX ON born TAG born
INDEX ON id TAG id
? SEEK("abc"), FOUND(), id
? SEEK("4 2"), id
? SEEK("#4"), FOUND()
? SEEK("  12"), id
? SEEK("-3"), FOUND()
SEEK "250.0"
? FOUND(), id
DECLARE a[2]
tags = {"name", "id", "born"}
tries = {250, a, .T., "x", {01/01/2001}, NULL}
FOR t = 1 TO ALEN(tags)
   SET ORDER TO (tags[t])
   FOR n = 1 TO ALEN(tries)
      TRY
         ? tags[t], n, SEEK(tries[n])
      CATCH (Exception e)
         ? tags[t], n, e.code, e.message
      ENDTRY
   NEXT
NEXT
SET ORDER TO name
TRY
   SEEK 250
CATCH (Exception e)
   ? "SEEK 250", e.code, e.message
ENDTRY
* A rowset's key search names the kind in words, as its other type errors do.
USE
q = NEW Query()
q.sql = "select * from nums"
q.active = .T.
FOR t = 1 TO 2
   q.rowset.indexName = tags[t]
   TRY
      ? tags[t], q.rowset.findKey(.T.)
   CATCH (Exception e)
      ? tags[t], e.code, e.message
   ENDTRY
NEXT
