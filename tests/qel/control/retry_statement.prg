* RETRY in an ON ERROR handler runs the failing statement again, not the
* ? before it, and the handler answers every later error too.
ON ERROR DO fix
? "once"
y = 1 + m2
? "y", y
x = 5
z = x + m3
? "z", z

PROCEDURE fix
? "fix", MESSAGE()
IF "M2" $ MESSAGE()
  PUBLIC m2
  m2 = 2
ELSE
  PUBLIC m3
  m3 = 3
ENDIF
RETRY
