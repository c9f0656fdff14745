* FOR with LOOP and EXIT inside IF, steps up, down and by fractions, null limits.
s = 0
FOR i = 1 TO 10
  IF i % 2 = 0
    LOOP
  ENDIF
  IF i > 7
    EXIT
  ENDIF
  s = s + i
ENDFOR
? s, i
FOR i = 3 TO 1 STEP -1
  ?? i
NEXT
?
FOR i = 1 TO 3 STEP -1
  ? "never"
ENDFOR
? i
FOR i = 0.5 TO 2 STEP 0.5
  ?? i
ENDFOR
?
FOR i = 2 TO 1 STEP -0.25
  ?? i
ENDFOR
?
n = NULL
FOR i = 1 TO n
  ? "never"
ENDFOR
? "null limit", i
* An integer loop variable goes on as a number past 2147483647.
big = 99999999 * 21 + 47483667
FOR i = big TO big + 2
  ? i
ENDFOR
?
* The limit and the step are taken once, at the start.
lim = 3
stp = 1
FOR i = 1 TO lim STEP stp
  lim = 10
  stp = 5
  ?? i
ENDFOR
?
* Changing the variable inside the body moves the loop on.
FOR i = 1 TO 10
  ?? i
  i = i + 3
ENDFOR
?
