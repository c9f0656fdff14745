* EXIT, LOOP and RETURN out of nested TRYs leave every one of them: each
* FINALLY runs on the way out and no record stays behind to catch later errors.
FOR i = 1 TO 3
  TRY
    TRY
      IF i = 2
        EXIT
      ENDIF
      ? "inner", i
    CATCH (Exception e)
      ? "inner catch"
    ENDTRY
  CATCH (Exception e)
    ? "stale outer catch"
  ENDTRY
NEXT
TRY
  x = undefinedvar
CATCH (Exception e)
  ? "caught after the loop", e.code
ENDTRY
FOR i = 1 TO 3
  TRY
    TRY
      IF i = 1
        LOOP
      ENDIF
      IF i = 2
        EXIT
      ENDIF
    FINALLY
      ? "inner finally", i
    ENDTRY
  FINALLY
    ? "outer finally", i
  ENDTRY
NEXT
? "after the loop", i
x = Nested()
? x
x = undefinedvar2

FUNCTION Nested
  TRY
    TRY
      RETURN 5
    FINALLY
      ? "inner finally of the routine"
    ENDTRY
  FINALLY
    ? "outer finally of the routine"
  ENDTRY
RETURN 0
