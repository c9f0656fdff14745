* RETRY leaves the routine and runs the statement that called it again.
n = 0
DO p
? "back", n

PROCEDURE p
n = n + 1
IF n < 3
  RETRY
ENDIF
? "p", n
