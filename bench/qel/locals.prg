* Recursive calls of a routine with a LOCAL: fib(32), 12 times, the sum kept
* in the LOCAL.
FOR k = 1 TO 12
   r = fib(32)
NEXT
? r

FUNCTION fib(n)
   LOCAL r
   IF n < 2
      RETURN n
   ENDIF
   r = fib(n - 1) + fib(n - 2)
RETURN r
