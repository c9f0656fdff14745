* Recursive calls: fib(32), 12 times.
FOR k = 1 TO 12
   r = fib(32)
NEXT
? r

FUNCTION fib(n)
   IF n < 2
      RETURN n
   ENDIF
RETURN fib(n - 1) + fib(n - 2)
