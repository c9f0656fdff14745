* Nested IF, DO CASE, FOR, DO WHILE and DO ... UNTIL with LOOP and EXIT.
FOR i = 1 TO 3
  j = 0
  DO WHILE .T.
    j = j + 1
    IF j > i
      EXIT
    ENDIF
    DO CASE
    CASE j = 1
      ?? "a"
    CASE j = 2
      ?? "b"
      LOOP
    OTHERWISE
      ?? "c"
    ENDCASE
    ?? "."
  ENDDO
  ?? "|"
ENDFOR
?
* EXIT of an inner loop goes on in the outer loop; LOOP of the outer one.
FOR i = 1 TO 3
  FOR k = 1 TO 5
    IF k = 3
      EXIT
    ENDIF
    ?? i * 10 + k
  ENDFOR
  IF i = 2
    LOOP
  ENDIF
  ?? "-"
ENDFOR
?
* LOOP in DO ... UNTIL tests the condition again.
n = 0
DO
  n = n + 1
  IF n < 5
    LOOP
  ENDIF
  ? "body", n
UNTIL n >= 5
? "until", n
?
* ELSEIF, ELSE IF and ELSE.
FOR i = 1 TO 4
  IF i = 1
    ?? "one"
  ELSEIF i = 2
    ?? "two"
  ELSE IF i = 3
    ?? "three"
  ELSE
    ?? "many"
  ENDIF
ENDFOR
?
* DO CASE without a matching CASE and without OTHERWISE; an empty DO CASE.
DO CASE
CASE .F.
  ? "never"
ENDCASE
DO CASE
ENDCASE
* A FOR that RETURN leaves inside a routine gives its record back: 25 calls
* would otherwise exhaust the 20 FOR records.
FOR j = 1 TO 25
  r = findit(j)
ENDFOR
? r
* Twenty nested FOR loops.
c = 0
FOR a1 = 1 TO 1
FOR a2 = 1 TO 1
FOR a3 = 1 TO 1
FOR a4 = 1 TO 1
FOR a5 = 1 TO 1
FOR a6 = 1 TO 1
FOR a7 = 1 TO 1
FOR a8 = 1 TO 1
FOR a9 = 1 TO 1
FOR a10 = 1 TO 1
FOR a11 = 1 TO 1
FOR a12 = 1 TO 1
FOR a13 = 1 TO 1
FOR a14 = 1 TO 1
FOR a15 = 1 TO 1
FOR a16 = 1 TO 1
FOR a17 = 1 TO 1
FOR a18 = 1 TO 1
FOR a19 = 1 TO 1
FOR a20 = 1 TO 2
  c = c + 1
ENDFOR
ENDFOR
ENDFOR
ENDFOR
ENDFOR
ENDFOR
ENDFOR
ENDFOR
ENDFOR
ENDFOR
ENDFOR
ENDFOR
ENDFOR
ENDFOR
ENDFOR
ENDFOR
ENDFOR
ENDFOR
ENDFOR
ENDFOR
? c

FUNCTION findit(n)
  FOR q = 1 TO 100
    IF q = n
      RETURN q
    ENDIF
  ENDFOR
RETURN 0
