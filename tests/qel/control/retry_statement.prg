* RETRY in an ON ERROR handler runs the failing statement again, not the
* ? or `name = name + 1` before it, and the handler answers every later
* error too; from a routine, RETRY runs the statement that called it again.
ON ERROR DO fix
? "once"
y = 1 + m2
? "y", y
x = 5
z = x + m3
? "z", z
PUBLIC n
n = 0
k = 0
DO WHILE k < 2
  k = k + 1
  DO p WITH k
  ? "after p", k, n
ENDDO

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

PROCEDURE p
PARAMETERS q
n = n + 1
IF n % 3 <> 0
  RETRY
ENDIF
? "p ran", q
