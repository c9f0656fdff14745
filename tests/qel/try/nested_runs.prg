* A program that a command runs (SET VIEW TO a query program) has an
* execution loop of its own: an error in it reaches the TRY around the
* command, RETURN TO MASTER leaves it, and the caller goes on after the
* command in every case.
TRY
  SET VIEW TO fails.qbe
CATCH (exception e)
  ? "caught", e.code
ENDTRY
TRY
  SET VIEW TO outer.qbe
CATCH (exception e)
  ? "caught", e.code
ENDTRY
? "after the TRYs"
DO p
? "back after RETURN TO MASTER"
FOR i = 1 TO 2
  ?? i
NEXT
?
* In the master program itself RETURN TO MASTER goes on with the next statement.
RETURN TO MASTER
? "the master goes on"
RETURN

PROCEDURE p
SET VIEW TO master.qbe
? "not reached"
