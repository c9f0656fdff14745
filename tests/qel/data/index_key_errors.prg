* INDEX ON a key expression that gives no key (a code block; an empty text
* on a blank record; a memo field; a text longer than a single-index file
* holds) is error 32 with the expression, not an engine code. A key that
* fails later, as a record is written, raises its own error, and the
* record is not written.
CREATE TABLE p (name CHAR(5), notes BLOB(10, 1))
USE p EXCLUSIVE
APPEND BLANK
REPLACE name WITH "ANN"
DECLARE k[4]
k[1] = "{|| 1} TAG t1"
k[2] = "TRIM(name) TAG t2"
k[3] = "notes TAG t3"
k[4] = "REPLICATE(name, 21) TO long"
GO BOTTOM
SKIP
FOR i = 1 TO 4
   c = "INDEX ON " + k[i]
   TRY
      &c
      ? k[i], "made"
   CATCH (Exception e)
      ? e.code, e.message
   ENDTRY
NEXT
? TAGCOUNT(), FILE("long.ndx")
PUBLIC suffix
suffix = "-x"
INDEX ON name + suffix TAG sx
RELEASE suffix
TRY
   APPEND BLANK
CATCH (Exception e)
   ? "append:", e.code, e.message
ENDTRY
GO 1
TRY
   REPLACE name WITH "BOB"
CATCH (Exception e)
   ? "replace:", e.code, e.message
ENDTRY
USE
USE p
? RECCOUNT(), name
