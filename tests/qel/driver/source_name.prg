* An error report names the program's source file, also when files of other
* kinds with the same stem (a printer's file, data files) lie beside it.
FOR i = 0 TO 11
  FCLOSE(FCREATE("source_name.pr" + CHR(97 + i)))
NEXT
SET PRINTER TO source_name.prn
? "printed"
SET PRINTER TO
x = nosuch
