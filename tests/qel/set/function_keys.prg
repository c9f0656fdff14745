* SET FUNCTION names a key by text in any case or by number; SET FUNCTION
* key TO alone restores F1 to F9, empties CTRL and SHIFT keys and leaves
* F10 alone. A key that names no slot raises 192.
? SET("F1"), SET("F7")
SET FUNCTION f2 TO "use;"
? SET("F2")
SET FUNCTION 2 TO "edit;"
? SET("F2")
SET FUNCTION "CTRL+F1" TO "c1;"
SET FUNCTION CTRL-F10 TO "c10;"
SET FUNCTION "shift-f10" TO "s10;"
? SET("F11"), SET("F20"), SET("F30")
SET FUNCTION F7 TO "x;"
SET FUNCTION F10 TO "ten;"
SET FUNCTION F7 TO
SET FUNCTION F10 TO
SET FUNCTION "CTRL-F1" TO
? SET("F7"), SET("F10"), "[" + SET("F11") + "]"
TRY
   SET FUNCTION "F11" TO "no"
CATCH (Exception e)
   ? "F11", e.code
ENDTRY
TRY
   SET FUNCTION 31 TO "no"
CATCH (Exception e)
   ? "31", e.code
ENDTRY
