* BOOKMARK() marks the current record of a work area; GO takes it back
* there, also in another work area's order and after moves; a table that is
* not open gives the null bookmark; a null bookmark and one of another table
* are refused.
SET TALK OFF
CREATE TABLE bm (name CHAR(4))
USE bm EXCLUSIVE
FOR i = 1 TO 5
  APPEND BLANK
  REPLACE name WITH "r" + LTRIM(STR(i))
NEXT
GO 3
b = BOOKMARK()
? TYPE("b"), name
GO TOP
SKIP 4
? RECNO(), name
GO b
? RECNO(), name, EOF()
INDEX ON name TAG name DESCENDING
GO TOP
GOTO RECORD b
? RECNO(), name
SELECT 2
n = BOOKMARK()
? TYPE("n"), ISBLANK(n), EMPTY(n)
? TYPE("BOOKMARK(1)")
SELECT 1
CREATE TABLE other (x CHAR(2))
USE other IN 2
SELECT 2
APPEND BLANK
FOR i = 1 TO 2
  TRY
    IF i = 1
      GO n
    ELSE
      GO b
    ENDIF
    ? i, "moved", RECNO()
  CATCH (Exception e)
    ? i, e.code, RECNO()
  ENDTRY
NEXT
