* With ON ERROR set, an error inside a TRY goes to its CATCH (also from a
* routine called in the TRY, and in a nested TRY); ON ERROR answers only the
* errors that no TRY is there for. An error in a CATCH, or an exception that
* passes a FINALLY with no CATCH, runs FINALLY first and then reaches ON
* ERROR as an uncaught exception (22); the program goes on after ENDTRY,
* once.
ON ERROR ? "on error:", ERROR()
x = nosuch1
TRY
  x = nosuch2
  ? "not reached"
CATCH (Exception e)
  ? "catch:", e.code
  y = nosuch3
  ? "not reached either"
FINALLY
  ? "finally"
ENDTRY
? "after the first TRY"
TRY
  ? f()
CATCH (Exception e)
  ? "outer catch:", e.code, e.message
ENDTRY
TRY
  TRY
    z = 1 + "a" * 2
  CATCH (Exception e)
    ? "inner catch:", e.code
  ENDTRY
CATCH (Exception e)
  ? "never"
ENDTRY
TRY
  ? "body"
  THROW NEW Exception()
FINALLY
  ? "finally without catch"
ENDTRY
x = nosuch4
? "end"
ON ERROR

FUNCTION f
  RETURN undefinedinf + 1
