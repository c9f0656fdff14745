* String building with CHR, LEN and SUBSTR: 8 times 2 million steps.
FOR k = 1 TO 8
   s = ""
   FOR i = 1 TO 2000000
      s = s + CHR(65 + i % 26)
      IF LEN(s) > 1000
         s = SUBSTR(s, 500)
      ENDIF
   NEXT
NEXT
? LEN(s)
