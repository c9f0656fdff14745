* Inside PRINTJOB with _PBPAGE = 3 the lines of pages 1 and 2 reach no device
* while _PLINENO and _PAGENO go on counting; page 3 is printed.
* The printer files of old come from the character printer; a page length
* is set once the printer is open (opening it publishes its own).
_PDRIVER = "ASCII"
SET SAFETY OFF
_PLINENO = 0
_PAGENO = 1
_PBPAGE = 3
_PEJECT = "NONE"
SET PRINTER TO range.prn
_PLENGTH = 2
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
  LOCAL h, s, t
  h = FOPEN(name)
  s = ""
  DO WHILE .NOT. FEOF(h)
    t = FGETS(h)
    * a form feed (the end of a printer page) shows as <FF>
    DO WHILE AT(CHR(12), t) > 0
      t = STUFF(t, AT(CHR(12), t), 1, "<FF>")
    ENDDO
    s = s + t + "|"
  ENDDO
  FCLOSE(h)
RETURN s
