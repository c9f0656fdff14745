* RETURN of a parameter and of a sum with one, while a table whose field
* has the parameter's name is open (the parameter is what the name reads) and
* once it is closed.
CREATE TABLE rt (n NUMERIC(5, 0))
USE rt
APPEND BLANK
REPLACE n WITH 7
? back(1), down(3), sum2(10, 1)
USE
? back(1), down(3), sum2(10, 1)
FUNCTION back(n)
RETURN n
FUNCTION down(n)
IF n < 1
RETURN n
ENDIF
RETURN down(n - 1)
FUNCTION sum2(a, n)
RETURN a + n
