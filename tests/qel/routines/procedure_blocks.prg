* A routine of a procedure file whose code runs on into its next block
* loads that block from its own file, also after it has called a routine
* of another file.
h = FCREATE("other.prg")
FPUTS(h, "PROCEDURE small")
FPUTS(h, "? 'small'")
FOR i = 1 TO 600
   FPUTS(h, "y = " + LTRIM(STR(i)))
NEXT
FPUTS(h, "RETURN")
FCLOSE(h)
h = FCREATE("pf.prg")
FPUTS(h, "PROCEDURE big")
FPUTS(h, "? 'start'")
FPUTS(h, "DO small")
FPUTS(h, "x = 0")
FOR i = 1 TO 600
   FPUTS(h, "x = x + 1")
NEXT
FPUTS(h, "? 'end', x")
FPUTS(h, "RETURN")
FCLOSE(h)
SET PROCEDURE TO other
SET PROCEDURE TO pf ADDITIVE
DO big
