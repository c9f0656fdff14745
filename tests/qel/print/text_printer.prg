* The character printer: _PDRIVER = "ASCII" selects it; its pages are lines
* of text (CR LF between lines, a form feed at each page's end) and raw
* codes reach the file as they are, in the order they were printed.
SET SAFETY OFF
? _PDRIVER
_PDRIVER = "ASCII"
? _PDRIVER, _PLENGTH
SET PRINTER TO t.prn
??? "A{CTRL-L}{27}B{ctrl-l}"
CLOSE PRINTER
? bytes("t.prn")
* EJECT ends a page; AT and SET MARGIN move along the line with blanks.
SET MARGIN TO 2
SET PRINTER TO t.prn
SET PRINTER ON
SET CONSOLE OFF
? "ab"
??? "{27}E"
?? "cd"
? "x" AT 4
EJECT
? "two"
SET CONSOLE ON
SET PRINTER OFF
CLOSE PRINTER
SET MARGIN TO 0
? bytes("t.prn")
* A page setting while a page is started is refused and changes nothing;
* between pages it applies to the next page.
LOCAL refused
refused = ""
SET PRINTER TO t.prn
SET PRINTER ON
SET CONSOLE OFF
? "first"
TRY
  _PORIENTATION = "LANDSCAPE"
CATCH (Exception e)
  refused = refused + STR(e.code, 4) + " " + e.message + " " + _PORIENTATION
ENDTRY
TRY
  _PQUALITY = .F.
CATCH (Exception e)
  refused = refused + STR(e.code, 4) + " " + e.message + " " + IIF(_PQUALITY, "T", "F")
ENDTRY
EJECT
_PORIENTATION = "LANDSCAPE"
? "second"
SET CONSOLE ON
SET PRINTER OFF
CLOSE PRINTER
_PORIENTATION = "PORTRAIT"
? refused
? bytes("t.prn")
* PRN and the ports print into the spool file under the document's title.
SET PRINTER TO PRN
??? "p"
CLOSE PRINTER
? bytes(".config\vorn\windows\spool\VORN.prn")
* Back to the PDF printer; an unknown driver is refused.
_PDRIVER = "PDF"
? _PDRIVER
TRY
  _PDRIVER = "NOSUCH"
CATCH (Exception e)
  ? e.code, e.message, _PDRIVER
ENDTRY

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
