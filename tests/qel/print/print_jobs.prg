* A print job's ejects and printer codes, by _PEJECT; the page range keeps
* the pages before _PBPAGE out of the printer.
SET SAFETY OFF
* The printer files of old come from the character printer.
_PDRIVER = "ASCII"
_PADVANCE = "FORMFEED"
_PSCODE = "{27}E"
_PECODE = "{27}F"
eject = {"BOTH", "AFTER", "NONE", "BEFORE"}
FOR i = 1 TO ALEN(eject)
  _PEJECT = eject[i]
  SET PRINTER TO pj.prn
  SET PRINTER ON
  * (the ejects' line ends stay off the screen)
  SET CONSOLE OFF
  DO job
  SET CONSOLE ON
  SET PRINTER OFF
  CLOSE PRINTER
  ? eject[i], bytes("pj.prn")
ENDFOR
* Page 1 lies before the range.
_PSCODE = ""
_PECODE = ""
_PEJECT = "NONE"
_PBPAGE = 2
SET PRINTER TO pj.prn
SET CONSOLE OFF
SET PRINTER ON
PRINTJOB
?? "one"
EJECT PAGE
?? "two"
ENDPRINTJOB
SET PRINTER OFF
SET CONSOLE ON
CLOSE PRINTER
? _PAGENO, bytes("pj.prn")
TRY
  DO twice
CATCH (Exception e)
  ? e.code
ENDTRY
* A job that its routine leaves open ends with it: a new one may start.
_PBPAGE = 1
_PAGENO = 1
DO unended
DO unended
? "ended"
* EJECT: a form feed, or new lines to the end of the page, on the printer
* while SET PRINTER is on (the screen's line ends go to the null device).
SET PRINTER TO pj.prn
SET CONSOLE OFF
EJECT
SET PRINTER ON
EJECT
_PADVANCE = "LINEFEEDS"
_PLENGTH = 3
EJECT
SET CONSOLE ON
SET PRINTER OFF
CLOSE PRINTER
? bytes("pj.prn")
* _PCOPIES: the job's output stands once per copy; a job its routine leaves
* open prints nothing; a printer closed inside a job prints it once.
_PADVANCE = "FORMFEED"
_PLENGTH = 66
_PCOPIES = 3
SET PRINTER TO pj.prn
SET PRINTER ON
PRINTJOB
?? "ab"
ENDPRINTJOB
_PCOPIES = 2
DO unended
PRINTJOB
?? "c"
CLOSE PRINTER
ENDPRINTJOB
SET PRINTER OFF
_PCOPIES = 1
? bytes("pj.prn")
ERASE pj.prn

PROCEDURE job
  PRINTJOB
  ENDPRINTJOB
RETURN

PROCEDURE twice
  PRINTJOB
  DO inner
  ENDPRINTJOB
RETURN

PROCEDURE inner
  PRINTJOB
  ENDPRINTJOB
RETURN

PROCEDURE unended
  PRINTJOB
  ?? "lost"
  IF .T.
    RETURN
  ENDIF
  ENDPRINTJOB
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
