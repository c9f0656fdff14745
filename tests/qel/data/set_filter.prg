* SET FILTER keeps a condition on the work area: COUNT and every move see
* only what it lets through, blanks remove it, a condition that is not
* logical or fails is refused and leaves no filter, a memory variable in it
* is followed when assigned, and the filter cannot be set from inside itself.
USE people
SET FILTER TO age > 30
COUNT TO n
? "age > 30:", n
GO TOP
? name, RECNO()
SKIP
? name, RECNO()
SKIP
? EOF()
blanks = "   "
SET FILTER TO &blanks
COUNT TO n
? "blanks:", n
SET FILTER TO age > 30
TRY
   SET FILTER TO age + 1
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
COUNT TO n
? "after a number:", n
TRY
   SET FILTER TO nosuch > 1
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
COUNT TO n
? "after a failure:", n
lim = 40
SET FILTER TO age > lim
COUNT TO n
? "lim 40:", n
lim = 30
COUNT TO n
? "lim 30:", n
lim = 20
COUNT TO n
? "lim 20:", n
SET FILTER TO name = "B"
COUNT TO n
? "name B:", n
TRY
   SET FILTER TO Again()
CATCH (Exception e)
   ? "from inside:", e.code
ENDTRY
COUNT TO n
? "after it:", n
SET FILTER TO age < 40
SET FILTER TO
COUNT TO n
? "none:", n
USE

FUNCTION Again
   SET FILTER TO age > 1
RETURN .T.
