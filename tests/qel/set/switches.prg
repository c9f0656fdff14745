* The switches and values that the rest of the engine reads: EXACT in
* comparisons, DECIMALS, POINT and SEPARATOR in number texts, TALK in
* assignments, SET ERROR in messages; bad values raise their error and
* leave the setting unchanged.
? "abc" = "ab", SET("EXACT")
SET EXACT ON
? "abc" = "ab", SET("EXACT")
SET EXACT OFF
? 1/3
SET DECIMALS TO 4
? 1/3
TRY
   SET DECIMALS TO 19
CATCH (Exception e)
   ? "decimals", e.code, SET("DECIMALS")
ENDTRY
SET DECIMALS TO
? 1/3
SET POINT TO ","
? 2.5, VAL("2,25")
TRY
   SET POINT TO "x"
CATCH (Exception e)
   ? "point", e.code, SET("POINT")
ENDTRY
SET POINT TO
SET SEPARATOR TO "'"
? TRANSFORM(1234567.5, "9,999,999.99")
SET SEPARATOR TO ""
? TRANSFORM(1234567.5, "9,999,999.99")
SET TALK ON
x = 5
SET TALK OFF
y = 6
SET SAFETY OFF
SET PRINTER TO switches.prn
SET PRINTER ON
? "printer", SET("PRINTER")
SET PRINTER OFF
CLOSE PRINTER
ERASE switches.prn
SET SAFETY ON
TRY
   SET DEFAULT TO "7"
CATCH (Exception e)
   ? "default", e.code
ENDTRY
SET DEFAULT TO "c"
? SET("DEFAULT")
TRY
   SET PATH TO "c:\one
CATCH (Exception e)
   ? "path", e.code
ENDTRY
TRY
   SET CURRENCY TO "E1"
CATCH (Exception e)
   ? "currency", e.code, SETTO("CURRENCY")
ENDTRY
TRY
   SET BELL TO 20, 5
CATCH (Exception e)
   ? "bell", e.code, SETTO("BELL")
ENDTRY
_plength = 66
TRY
   SET PROW TO 66
CATCH (Exception e)
   ? "prow", e.code
ENDTRY
SET PROW TO 10
? SET("PROW"), _plineno
SET MARGIN TO 5
? SET("MARGIN"), _ploffset
SET ERROR TO "[", "]"
TRY
   SET DECIMALS TO -1
CATCH (Exception e)
   ? e.message
ENDTRY
SET ERROR TO
TRY
   SET DECIMALS TO -1
CATCH (Exception e)
   ? e.message
ENDTRY
SET CONSOLE OFF
LIST STATUS TO FILE status.txt
SET CONSOLE ON
? "status to file", FSIZE("status.txt") > 0
ERASE status.txt
* SET STEP and SET ECHO switch the run mode; the program goes on at the
* next statement (no debugger is attached here).
n = 1
SET STEP ON
n = n + 1
? "step", SET("STEP"), n
SET ECHO ON
SET STEP OFF
SET ECHO OFF
? "echo", SET("ECHO"), SET("STEP")
