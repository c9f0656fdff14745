* FINALLY runs on every way out: normal end, a caught error, RETURN (then the
* caller gets the value), RETURN inside FINALLY, EXIT and LOOP, and a THROW
* from a CATCH body, which passes outward after the FINALLY.
TRY
   ? "body"
FINALLY
   ? "finally 1"
ENDTRY
TRY
   ? nosuch
CATCH (Exception e)
   ? "caught", e.code
FINALLY
   ? "finally 2"
ENDTRY
? f()
? k()
? g()
FOR i = 1 TO 3
   TRY
      IF i = 1
         LOOP
      ENDIF
      IF i = 3
         EXIT
      ENDIF
      ? "body", i
   FINALLY
      ? "fin", i
   ENDTRY
ENDFOR
TRY
   TRY
      ? nosuch
   CATCH (Exception e)
      ? "inner catch"
      THROW e
   FINALLY
      ? "inner finally"
   ENDTRY
CATCH (Exception e2)
   ? "outer got", e2.code
ENDTRY
* The routines above left no TRY behind: this error is not caught.
? notdefined
? "never"

FUNCTION f
   TRY
      RETURN 5
   FINALLY
      ? "f finally"
   ENDTRY
RETURN 0

FUNCTION k
   TRY
      ? "k body"
   FINALLY
      RETURN 9
   ENDTRY
RETURN 1

FUNCTION g
   TRY
      RETURN 7
   CATCH (Exception e)
   ENDTRY
RETURN 0
