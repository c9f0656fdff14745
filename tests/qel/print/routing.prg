* Where output goes and how it is counted: SET CONSOLE OFF keeps it off the
* screen while _PCOLNO and _PLINENO follow it; page ejects reach every
* device; ON PAGE runs after the line that passes its line.
* The printer files of old come from the character printer; a page length
* is set once the printer is open (opening it publishes its own).
_PDRIVER = "ASCII"
SET SAFETY OFF
_PLINENO = 0
?? "ab"
SET CONSOLE OFF
? "xyz"
c = _PCOLNO
l = _PLINENO
SET CONSOLE ON
? c, l
* The printer under SET PRINTER ON and a TO PRINTER clause gets each line once.
CREATE TABLE t (n NUMERIC(2, 0))
USE t
APPEND BLANK
REPLACE n WITH 7
SET PRINTER TO once.prn
SET PRINTER ON
SET CONSOLE OFF
LIST n OFF TO PRINTER
SET CONSOLE ON
SET PRINTER OFF
CLOSE PRINTER
USE
? "[" + bytes("once.prn") + "]"
* A page eject with _PADVANCE "FORMFEED": one form feed to the printer, the
* page's remaining lines as line ends on the screen and in the alternate file.
_PADVANCE = "FORMFEED"
SET PRINTER TO ff.prn
_PLENGTH = 5
SET ALTERNATE TO ff.txt
SET ALTERNATE ON
SET PRINTER ON
_PLINENO = 2
?? "x"
EJECT PAGE
?? _PLINENO, _PCOLNO
* At the page's length it sends nothing, and still starts the page anew.
_PLINENO = 4
_PLENGTH = 4
?? "y"
EJECT PAGE
?? _PLINENO, _PCOLNO
SET PRINTER OFF
SET ALTERNATE OFF
CLOSE PRINTER
CLOSE ALTERNATE
? "[" + bytes("ff.prn") + "]"
? "[" + bytes("ff.txt") + "]"
* ON PAGE AT LINE 4: the handler runs after the new line that makes _PLINENO
* 5 (the values a ? shows are taken before its new line), skipping the page's
* length test in that pass; the lines it prints itself do not run it again.
_PLENGTH = 5
_PLINENO = 2
_PAGENO = 1
ON PAGE AT LINE 4 DO handler
FOR i = 1 TO 4
  ? "r", _PLINENO, _PAGENO
NEXT
ON PAGE
ERASE once.prn
ERASE ff.prn
ERASE ff.txt
ERASE t.dbf

PROCEDURE handler
  ?? " [on page", _PLINENO, _PAGENO
  ? "in handler", _PLINENO
  ?? "]"
  _PLINENO = 0
RETURN

FUNCTION bytes(name)
  LOCAL h, s, c
  h = FOPEN(name)
  s = ""
  DO WHILE .NOT. FEOF(h)
    c = FREAD(h, 1)
    s = s + " " + LTRIM(STR(ASC(c)))
  ENDDO
  FCLOSE(h)
RETURN LTRIM(s)
