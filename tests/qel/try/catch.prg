* TRY/CATCH at run time: an error becomes an Exception object with its code,
* message and line; errors in code blocks and in called routines are caught
* after their frames are left; a CATCH of another class is skipped.
TRY
   ? undefinedvar
CATCH (Exception e)
   ? e.code
   ? e.lineNo
   ? e.message
   ? e.className
ENDTRY
b = {|v| v + undefinedinblock}
TRY
   ? b(1)
CATCH (Exception e)
   ? "expression block", e.code
ENDTRY
s = {; ? undefinedinstmt}
TRY
   s()
CATCH (Exception e)
   ? "statement block", e.code
ENDTRY
TRY
   h()
CATCH (Exception e)
   ? "from routine", e.code
ENDTRY
u = {|a| inner(a)}
TRY
   ? u(1)
CATCH (Exception e)
   ? "routine in block", e.code
ENDTRY
TRY
   TRY
      ? deep
   CATCH (Other o)
      ? "wrong clause"
   ENDTRY
CATCH (Exception e)
   ? "outer", e.code
ENDTRY
? "end"

FUNCTION inner(a)
RETURN a + missing

PROCEDURE h
   ? "in h"
   ? hvar
   ? "not here"
RETURN
