* A program started from a suspended level suspends again: each RESUME ends
* the innermost level first. RESUME with nothing suspended is error 118.
TESTUI("framecommand", 2102)
TRY
  RESUME
CATCH (Exception e)
  ? "resume alone", e.code
ENDTRY
KEYBOARD "DO inner{ENTER}RESUME{ENTER}? 'outer level'{ENTER}RESUME{ENTER}"
SUSPEND
? "outer goes on"

PROCEDURE inner
  ? "inner suspends"
  SUSPEND
  ? "inner goes on"
RETURN
