* EJECT PAGE below the ON PAGE line writes empty lines up to it (each as
* many line ends as _PSPACING) and runs the ON PAGE command once; an EJECT
* PAGE inside that command does not run it again.
ON PAGE AT LINE 60 DO onp
_PLINENO = 55
_PSPACING = 2
?? "before"
EJECT PAGE
? "after", _PAGENO
_PSPACING = 1
* At the line, or without ON PAGE, EJECT PAGE starts the next page: the
* lines the page has left reach the screen as line ends.
_PLINENO = 60
EJECT PAGE
? _PAGENO, _PLINENO
TRY
  ON PAGE AT LINE 66 DO onp
CATCH (Exception e)
  ? e.code
ENDTRY
_PLINENO = 10
EJECT PAGE
? _PAGENO
TRY
  ON PAGE AT LINE -1 DO onp
CATCH (Exception e)
  ? e.code
ENDTRY
* TEXT prints its lines as they stand.
x = 5
TEXT
  Hello &x
line two
ENDTEXT
? "done"

PROCEDURE onp
  ?? "onp"
  EJECT PAGE
  ?? "end of onp"
RETURN
