* ? and ?? items with PICTURE, FUNCTION, AT and STYLE clauses.
? 12.5 PICTURE "999.99"
? 1234.5 PICTURE "9,999.99"
? "abc" FUNCTION "!"
? "abcdef" PICTURE "@R XX-XX"
? .T. PICTURE "Y"
?? "|"
?? "at ten" AT 10
? 3 PICTURE "99", "b" AT 20 STYLE "B", "c"
? "plain", 7 PICTURE "9.9"
SET SPACE OFF
? "x", "y" FUNCTION "!"
SET SPACE ON
? "last column" AT 255
?
TRY
   ? "x" AT 256
CATCH (Exception e)
   ? "AT 256:", e.code
ENDTRY
TRY
   ? "x" STYLE "Q"
CATCH (Exception e)
   ? "bad style:", e.code
ENDTRY
TRY
   ? "x" STYLE .T.
CATCH (Exception e)
   ? "style kind:", e.code
ENDTRY
* FUNCTION ";" breaks the line at each semicolon; a line end inside a text
* starts a new line that counts in _PLINENO like any other.
? "a;b;c" FUNCTION ";", "d"
? "a;b"
_PLINENO = 0
? "p" + CHR(13) + CHR(10) + "q" + CHR(10) + "r", "s"
? _PLINENO
