* Recursive functions with PARAMETERS seen from inside at some depth: an
* error handled by ON ERROR (PROGRAM(), LINENO(), RETRY), TRY around and
* inside the recursion, the memory listing of every level's hidden
* parameter, PRIVATE and a macro at depth, RETURN TO MASTER out of it, and
* the same recursion run again afterwards.
ON ERROR DO handler
PUBLIC trip
trip = 5
? "sum", down(8)
trip = 3
? "two", two(6, 1)
ON ERROR
trip = -1
? "again", down(8), two(6, 1)
TRY
  ? down(4, "extra")
  ? down("text")
CATCH (Exception e)
  ? "caught", e.code
ENDTRY
? "inner try", guarded(4)
? "private", priv(3), TYPE("k")
? "macro", mac(3)
? "pair", pair(6)
DO runmaster
? "back in master"
? "sum", down(6)

FUNCTION down(n)
IF n = trip
  ? "at", n, PROGRAM(), LINENO()
  ? n + undefinedname
  ? "on", n
ENDIF
IF n < 1
  RETURN 0
ENDIF
RETURN n + down(n - 1)

FUNCTION two(a, b)
IF a = trip
  ? "two at", a, b
  SET CONSOLE OFF
  LIST MEMORY TO FILE levels.txt
  SET CONSOLE ON
  ShowLines("levels.txt")
ENDIF
IF a < 1
  RETURN b
ENDIF
RETURN two(a - 1, b * 2) + a

FUNCTION guarded(n)
IF n = 0
  RETURN 1 / "x"
ENDIF
TRY
  RETURN guarded(n - 1) + 1
CATCH (Exception e)
  ? "guarded caught", n, e.code
ENDTRY
RETURN 100

FUNCTION priv(n)
IF n = 1
  PRIVATE k
  k = 5
  RETURN k
ENDIF
RETURN priv(n - 1) + n

FUNCTION mac
PARAMETERS n
PRIVATE v
IF n = 0
  v = "n + 10"
  RETURN &v
ENDIF
RETURN mac(n - 1) + n

FUNCTION pair(n)
IF n < 2
  RETURN STR(n, 1)
ENDIF
RETURN pair(n - 1) + pair(n - 2)

FUNCTION master(n)
IF n = 0
  ? "to master"
  DO tomaster
ENDIF
RETURN master(n - 1) + 1

PROCEDURE runmaster
? master(3)
? "not reached"

PROCEDURE tomaster
? "from", PROGRAM(1), PROGRAM(2), PROGRAM(3)
RETURN TO MASTER

PROCEDURE handler
? "handler", ERROR(), PROGRAM(), LINENO()
PUBLIC undefinedname
undefinedname = 100
RETRY

PROCEDURE ShowLines(name)
LOCAL h, line
h = FOPEN(name)
line = FGETS(h)
DO WHILE .NOT. FEOF(h) .AND. line <> "System Memory Variables"
  ? line
  line = FGETS(h)
ENDDO
FCLOSE(h)
RETURN
