* SET EPOCH moves the window of two-digit years; SET PRECISION and SET
* CENTURY are checked; out-of-range values raise 192 and change nothing.
SET EPOCH TO 1950
? YEAR(CTOD("01/01/49")), YEAR(CTOD("01/01/50"))
SET EPOCH TO 2000
? YEAR(CTOD("01/01/49")), YEAR(CTOD("01/01/99"))
SET EPOCH TO 1905
? YEAR(CTOD("01/01/04")), YEAR(CTOD("01/01/05"))
SET EPOCH TO 50
? YEAR(CTOD("01/01/49")), YEAR(CTOD("01/01/50"))
SET EPOCH TO 1950
n = 9901
TRY
   SET EPOCH TO n
CATCH (Exception e)
   ? "epoch", e.code
ENDTRY
? YEAR(CTOD("01/01/49"))
TRY
   SET PRECISION TO 21
CATCH (Exception e)
   ? "precision", e.code
ENDTRY
TRY
   SET PRECISION TO "12"
CATCH (Exception e)
   ? "precision text", e.code
ENDTRY
SET PRECISION TO 12.9
SET PRECISION TO
TRY
   SET MARK TO 5
CATCH (Exception e)
   ? "mark", e.code
ENDTRY
? DTOC(CTOD("07/04/76"))
