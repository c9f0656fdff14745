* A FOR loop with integer arithmetic and a modulus: 10 times 20 million
* passes (the sum starts again each time, so that it stays an integer).
FOR k = 1 TO 10
   s = 0
   FOR i = 1 TO 20000000
      s = s + i % 7
   NEXT
NEXT
? s
