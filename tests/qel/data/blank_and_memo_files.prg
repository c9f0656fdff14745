* BLANK over its scopes and field choices (a list, LIKE/EXCEPT patterns, ALL
* with SET TALK), REPLACE MEMO ... WITH a file or an array (ADDITIVE too) and
* their refusals, FLUSH, and REFRESH of the selected or an unused area.
CREATE TABLE t (name CHAR(8), n NUMERIC(4,1), d DATE, ok BOOLEAN, m BLOB(10,1))
USE t
FOR i = 1 TO 4
   APPEND BLANK
   REPLACE name WITH "r" + LTRIM(STR(i)), n WITH i * 1.5, d WITH {01/02/2020} + i, ok WITH .T.
NEXT
GO 2
BLANK
? "[" + name + "]", n, d, ok
BLANK FIELDS n, ok FOR RECNO() > 2
LIST name, n, ok
GO 1
BLANK FIELDS LIKE N* EXCEPT NAME
? name, n
SET TALK ON
BLANK ALL FIELDS d
SET TALK OFF
? EMPTY(d)
GO 1
REPLACE MEMO m WITH notes.txt
? LEN(m), m
REPLACE MEMO m WITH notes.txt ADDITIVE
? LEN(m)
DECLARE a[3]
a[1] = "x"
a[2] = 5
a[3] = "y"
REPLACE MEMO m WITH ARRAY a
? m
REPLACE MEMO m WITH ARRAY a ADDITIVE
? LEN(m)
TRY
   REPLACE MEMO name WITH notes.txt
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
TRY
   REPLACE BINARY m WITH notes.txt
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
TRY
   REPLACE MEMO m WITH nosuch.txt
CATCH (Exception e)
   ? e.code
ENDTRY
FLUSH
REFRESH
? RECNO()
SELECT 2
TRY
   REFRESH
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
USE
SELECT 1
USE t NOUPDATE
TRY
   BLANK
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
USE
