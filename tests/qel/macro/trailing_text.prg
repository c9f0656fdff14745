* A statement compiled at run time (a line with a macro, a command text, a
* statement block built from text) refuses text its command does not take
* (97), as the same statement written out does: nothing is half done.
t = "5"
x = 1
texts = {"x = 3 4", "x := 9 := 4", "STORE 6 TO y z", "? 8 9"}
FOR i = 1 TO ALEN(texts)
   cmd = texts[i]
   TRY
      &cmd
   CATCH (Exception e)
      ? cmd, "->", e.code, e.message
   ENDTRY
ENDFOR
? x, TYPE("y"), TYPE("z")
TRY
   w = &t := 7
CATCH (Exception e)
   ? "w:", e.code, e.message, TYPE("w")
ENDTRY
s = "{; x = 7 8}"
TRY
   b = &s
   b()
CATCH (Exception e)
   ? "block:", e.code, e.message, x
ENDTRY
* What a command takes whole still runs.
cmd = "x = 3"
&cmd
? x
FOR i = 1 TO &t STEP 2
   ?? i
ENDFOR
?
* An expression or a name given as text ends at its end or at a closing
* ";"; text after a ";" is not dropped: the line runs as if the text stood
* in it, two statements.
? TYPE("x; x := 5"), TYPE("x;")
m = "x; x := 5"
? &m
? x
k = 2
m = "k; x := 6"
STORE 7 TO &m
? k, x
m = "k;"
STORE 8 TO &m
? k, x
* A condition given as text names what is left over as it was written: a
* logical with its dots, a date with its braces.
CREATE TABLE trail (nm CHAR(10))
USE trail
APPEND BLANK
texts = {"nm .T.", "nm .F. x", "nm {02/03/2001}"}
FOR i = 1 TO ALEN(texts)
   f = texts[i]
   TRY
      SET FILTER TO &f
      GO TOP
   CATCH (Exception e)
      ? "filter:", e.code, e.message
   ENDTRY
   TRY
      LOCATE FOR &f
   CATCH (Exception e)
      ? "locate:", e.code, e.message
   ENDTRY
ENDFOR
USE
