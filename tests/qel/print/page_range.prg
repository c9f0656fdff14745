* Inside PRINTJOB with _PBPAGE = 3 the lines of pages 1 and 2 reach no device
* while _PLINENO and _PAGENO go on counting; page 3 is printed.
SET SAFETY OFF
_PLENGTH = 2
_PLINENO = 0
_PAGENO = 1
_PBPAGE = 3
_PEJECT = "NONE"
SET PRINTER TO range.prn
SET CONSOLE OFF
SET PRINTER ON
PRINTJOB
FOR i = 1 TO 6
  ?? "p" + LTRIM(STR(_PAGENO))
  ?
NEXT
ENDPRINTJOB
SET PRINTER OFF
SET CONSOLE ON
CLOSE PRINTER
? _PAGENO, _PLINENO, bytes("range.prn")
ERASE range.prn

FUNCTION bytes(name)
  LOCAL h, s
  h = FOPEN(name)
  s = ""
  DO WHILE .NOT. FEOF(h)
    s = s + FGETS(h) + "|"
  ENDDO
  FCLOSE(h)
RETURN s
