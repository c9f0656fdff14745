* EJECT reaches the printer and the screen: a form feed to the printer file
* with the page's line ends on the screen; at the end of the page nothing,
* and the line and column still start again at 0.
* The printer files of old come from the character printer; a page length
* is set once the printer is open (opening it publishes its own).
_PDRIVER = "ASCII"
_PADVANCE = "FORMFEED"
SET PRINTER TO ej.prn
_PLENGTH = 3
SET PRINTER ON
_PLINENO = 1
EJECT
? _PLINENO, _PCOLNO
_PLINENO = 2
_PLENGTH = 2
?? "xy"
EJECT
?? _PLINENO, _PCOLNO
SET PRINTER OFF
CLOSE PRINTER
? bytes("ej.prn")
ERASE ej.prn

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
