* Programs whose code ends at every word around the end of their first code
* block: the statement that no longer fits goes whole into the next block,
* and the code the compiler adds after the last statement too. Each program
* is run from its source and again from its compiled file.
SET SAFETY OFF
PUBLIC x
* The last statement of 120 to 140 assignments ends the block.
FOR n = 120 TO 140
  f = "n" + LTRIM(STR(n)) + ".prg"
  h = FCREATE(f)
  FOR j = 1 TO n
    FPUTS(h, "x = " + LTRIM(STR(j)))
  NEXT
  FCLOSE(h)
  x = 0
  DO (f)
  y = x
  x = 0
  g = LEFT(f, LEN(f) - 3) + "pro"
  DO (g)
  IF y <> n OR x <> n
    ? n, y, x
  ENDIF
NEXT
? "assignments done"
* A REPLACE after APPEND BLANK at every offset of the block's end: the
* record is appended once, never dropped.
CREATE TABLE rt (v NUMERIC(5,0))
USE rt EXCLUSIVE
FOR k = 1 TO 16
  f = "a" + LTRIM(STR(k)) + ".prg"
  h = FCREATE(f)
  FPUTS(h, 'pad = "' + REPLICATE("a", 1940 + k) + '"')
  FPUTS(h, "APPEND BLANK")
  FPUTS(h, "REPLACE v WITH " + LTRIM(STR(k)))
  FCLOSE(h)
  DO (f)
  IF RECCOUNT() <> k OR v <> k
    ? k, RECCOUNT(), v
  ENDIF
NEXT
? "records", RECCOUNT()
