* Precedence, integer and number arithmetic, comparisons and logical chains.
? 1 + 2 * 3 ^ 2
? 2 ^ 3 ^ 2
? 7 % 3, -7 % 3
? 10 / 4
? 99999999 + 1
? 2147483647 + 1
? - - 5
? "ab" + "cd"
? "ab  " - "cd"
? 1 < 2, 2 <= 1, "a" == "a", 3 <> 4
? "abc" = "ab", "ab" = "abc"
? .T. .AND. .F., .T. .OR. .F., .NOT. .T.
? "b" $ "abc"
x = 5
y = x * 2 + 1
? y
x = x + 10
? x
s = "Qel"
?? s, s
* A number beside a text is joined by its display text; a logical is not.
a = 1
? 1 + "a", "a" + a
? "ab  " - a
TRY
  ? .T. + 1
CATCH (Exception e)
  ? e.code, e.message
ENDTRY
