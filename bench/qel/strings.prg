* String building with CHR, LEN and SUBSTR over 2 million steps.
s = ""
total = 0
FOR i = 1 TO 2000000
   s = SUBSTR(s + CHR(65 + i % 26), 1, 40)
   total = total + LEN(s)
NEXT
? total
