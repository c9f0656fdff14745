* Recursive calls: fib(32).
? fib(32)

FUNCTION fib(n)
   IF n < 2
      RETURN n
   ENDIF
RETURN fib(n - 1) + fib(n - 2)
