* Each new line of ? counts in _PLINENO (by _PSPACING); at _PLENGTH the next
* page begins, past the ON PAGE line the ON PAGE command runs.
* The printer files of old come from the character printer; a page length
* is set once the printer is open (opening it publishes its own).
_PDRIVER = "ASCII"
_PLINENO = 0
? "a", _PLINENO
? "b", _PLINENO
_PSPACING = 2
? "c", _PLINENO
_PSPACING = 1
? "d", _PLINENO, PROW()
* Pages of four lines.
_PLENGTH = 4
_PLINENO = 0
_PAGENO = 1
FOR i = 1 TO 6
  ? "l", _PLINENO, _PAGENO
NEXT
* The command runs after the line that passes line 2, once per page; its
* EJECT PAGE ends the page with the line ends the page has left.
_PLENGTH = 5
_PLINENO = 0
_PAGENO = 1
ON PAGE AT LINE 2 DO footer
FOR i = 1 TO 7
  ? "row", i, _PLINENO, _PAGENO
NEXT
ON PAGE
* A print job with _PBPAGE 2: the lines of the first page, filled by ?, never
* reach the printer; those of the second do.
SET SAFETY OFF
_PLINENO = 0
_PAGENO = 1
_PBPAGE = 2
_PEJECT = "NONE"
SET PRINTER TO lc.prn
_PLENGTH = 3
SET CONSOLE OFF
SET PRINTER ON
PRINTJOB
? "p1a"
? "p1b"
? "p2a"
? "p2b"
ENDPRINTJOB
SET PRINTER OFF
SET CONSOLE ON
CLOSE PRINTER
? _PAGENO, _PLINENO, bytes("lc.prn")
ERASE lc.prn

PROCEDURE footer
  ?? " [footer", _PAGENO, "]"
  EJECT PAGE
RETURN

FUNCTION bytes(name)
  LOCAL h, s, i, t
  h = FOPEN(name)
  s = FREAD(h, 1000)
  FCLOSE(h)
  t = ""
  FOR i = 1 TO LEN(s)
    t = t + IIF(i > 1, " ", "") + RIGHT("0" + ITOH(ASC(SUBSTR(s, i, 1))), 2)
  ENDFOR
RETURN t
