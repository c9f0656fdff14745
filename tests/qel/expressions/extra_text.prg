* Text left where a statement or an expression should end is error 97, and
* the message names the first token left as it was written: a string with
* its quotes, a logical with its dots, whichever command found it.
CREATE TABLE extra (a CHAR(10), n NUMERIC(5))
USE extra
APPEND BLANK
texts = {"? 1 'abc' 2", "? 1 .F.", 'x = 1 "dq"', "b = {|| n .T.}", ;
  "LOCATE FOR a = 'x' 'y'", "INDEX ON a TAG a 'zz'", "REPLACE a WITH 'q' .T.", ;
  "COUNT TO k 'x'", "SUM n TO s .N.", "CALCULATE CNT() TO c 'x'", ;
  "APPEND FROM t FIELDS a", "GO TOP 3"}
FOR i = 1 TO ALEN(texts)
   t = texts[i]
   TRY
      &t
      ? t, "-> ran"
   CATCH (Exception e)
      ? t, "->", e.code, e.message
   ENDTRY
ENDFOR
USE
