* The line an ON ERROR command sees (LINENO(), its own error's report) is
* the line of the statement that failed, not of the one the program goes
* on with.
ON ERROR ? "plain", LINENO(), ERROR()
? zz
? "next", LINENO()
ON ERROR DO h WITH LINENO(), PROGRAM()
x = 1 + ;
    yy
DO p
* An error in the handler's own command is reported at that line too.
ON ERROR ? "handler fails", nosuch
? ww
? "not reached"

PROCEDURE h
  PARAMETERS line, routine
  ? "h", line, routine, LINENO()
RETURN

PROCEDURE p
  ? "in p"
  ? vv
  ? "p goes on"
RETURN
