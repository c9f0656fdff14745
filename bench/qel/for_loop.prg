* A FOR loop of 20 million passes with integer arithmetic and a modulo.
n = 0
FOR i = 1 TO 20000000
   n = n + i % 7
NEXT
? n
