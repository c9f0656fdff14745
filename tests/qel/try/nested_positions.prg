* A TRY inside each part of another, with EXIT, LOOP and RETURN out of each.
? "start"
TRY
  ? "body"
CATCH (Exception e)
  TRY
    ? "inner"
  CATCH (Exception e2)
    ? "e2"
  ENDTRY
ENDTRY
? "1 after"
TRY
  x = undefinedvar
CATCH (Exception e)
  TRY
    ? "in catch"
    y = undefinedvar
  CATCH (Exception e2)
    ? "inner catch", e2.code
  ENDTRY
  ? "catch goes on"
ENDTRY
? "2 after"
TRY
  ? "body"
CATCH (Exception e)
  ? "no"
FINALLY
  TRY
    ? "in finally"
  CATCH (Exception e2)
    ? "no"
  ENDTRY
ENDTRY
? "3 after"
TRY
  ? "body3"
CATCH (Exception e)
  TRY
    TRY
      ? "no"
    CATCH (Exception e3)
      TRY
        ? "no"
      CATCH (Exception e4)
        ? "no"
      ENDTRY
    ENDTRY
  CATCH (Exception e2)
    ? "no"
  ENDTRY
ENDTRY
? "4 after"
TRY
  x = undefinedvar
CATCH (Exception e)
  TRY
    x = undefinedvar
  CATCH (Exception e2)
    TRY
      x = undefinedvar
    CATCH (Exception e3)
      ? "three deep", e3.code
    FINALLY
      ? "finally 3"
    ENDTRY
  FINALLY
    ? "finally 2"
  ENDTRY
ENDTRY
? "5 after"
FOR i = 1 TO 4
  TRY
    IF i = 2
      x = undefinedvar
    ENDIF
    ? "loop body", i
  CATCH (Exception e)
    TRY
      IF i = 2
        LOOP
      ENDIF
    CATCH (Exception e2)
      ? "no"
    ENDTRY
  FINALLY
    TRY
      ? "loop finally", i
      IF i = 3
        EXIT
      ENDIF
    CATCH (Exception e2)
      ? "no"
    ENDTRY
  ENDTRY
NEXT
? "6 after", i
? Inner(1), Inner(2)
? "END"

FUNCTION Inner(n)
  TRY
    IF n = 2
      x = undefinedvar
    ENDIF
    ? "routine body", n
  CATCH (Exception e)
    TRY
      RETURN 20
    CATCH (Exception e2)
      ? "no"
    ENDTRY
  ENDTRY
RETURN n * 10
