* Recursive calls of a routine with a LOCAL: fib(32), the sum kept in the LOCAL.
? fib(32)

FUNCTION fib(n)
   LOCAL r
   IF n < 2
      RETURN n
   ENDIF
   r = fib(n - 1) + fib(n - 2)
RETURN r
