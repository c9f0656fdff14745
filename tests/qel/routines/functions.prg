* Functions and procedures of one program file: values, recursion, nested
* returns and the name of the running routine.
? add(1, 2)
? dbl(21)
? fact(10)
? outer(5)
? PROGRAM()
? whoami()
DO greet WITH "world"
? "done"

FUNCTION add(a, b)
RETURN a + b

FUNCTION dbl(n)
RETURN n * 2

FUNCTION fact(n)
IF n <= 1
  RETURN 1
ENDIF
RETURN n * fact(n - 1)

* A value returned from deep inside reaches the outermost caller.
FUNCTION outer(n)
RETURN middle(n) + 1

FUNCTION middle(n)
RETURN inner(n) * 10

FUNCTION inner(n)
RETURN n

FUNCTION whoami
RETURN PROGRAM()

PROCEDURE greet(who)
? "hello", who
RETURN
? "not reached"
