* A FOR loop of 20 million passes with integer arithmetic and a modulus.
s = 0
FOR i = 1 TO 20000000
   s = s + i % 7
NEXT
? s
