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
* SET TOPIC keeps the text its expression gives; anything else is 163.
t = "Intro"
SET TOPIC TO t + " page"
? SET("TOPIC")
SET TOPIC TO
? "[" + SET("TOPIC") + "]"
TRY
   SET TOPIC TO 5
CATCH (Exception e)
   ? "topic", e.code
ENDTRY
* Numbers are checked as they stand, then cut; a null number counts as 0.
SET DECIMALS TO 3.9
? SET("DECIMALS")
TRY
   SET DECIMALS TO 18.5
CATCH (Exception e)
   ? "decimals", e.code, SET("DECIMALS")
ENDTRY
SET DECIMALS TO NULL
? SET("DECIMALS")
SET BLOCKSIZE TO 2
? SET("BLOCKSIZE"), SET("IBLOCK"), SET("MBLOCK")
* The reset forms bring back the defaults of the locale.
SET CURRENCY RIGHT
SET CURRENCY TO "EUR"
SET CURRENCY TO
SET SEPARATOR TO ";"
SET SEPARATOR TO
SET DECIMALS TO
SET ODOMETER TO 7
SET ODOMETER TO
SET MEMOWIDTH TO
? SET("CURRENCY"), SETTO("CURRENCY"), SET("SEPARATOR"), SET("DECIMALS"), SET("ODOMETER"), SET("MEMOWIDTH")
