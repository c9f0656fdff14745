* Statements inside a {; ...} block compile with the statement that holds
* the block: when the compiled file's code block fills up inside them, the
* whole statement moves on to the next code block. Programs whose fill
* reaches every point of such a block (and of a block inside it, and of a
* TRY in it) run as written.
SET SAFETY OFF
PUBLIC n
bad = 0
FOR kind = 1 TO 3
   FOR k = 95 TO 135
      h = FCREATE("filled.prg")
      FPUTS(h, "n = 0")
      FOR i = 1 TO k
         FPUTS(h, "n = n + " + LTRIM(STR(1000 + i)))
      NEXT
      DO CASE
      CASE kind = 1
         FPUTS(h, "b = {; n = n + 1; n = n * 2}")
      CASE kind = 2
         FPUTS(h, "b = {; n = n + 1; c = {; n = n * 2}; c()}")
      OTHERWISE
         FPUTS(h, "b = {; TRY; n = (n + 1) * 2; CATCH (Exception e); n = 0; ENDTRY}")
      ENDCASE
      FPUTS(h, "b()")
      FCLOSE(h)
      ERASE filled.pro
      DO filled
      want = (k * 1000 + k * (k + 1) / 2 + 1) * 2
      IF n <> want
         bad = bad + 1
         ? kind, k, n, want
      ENDIF
   NEXT
NEXT
? "wrong results:", bad
