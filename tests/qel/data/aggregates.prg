* COUNT, SUM, AVERAGE and CALCULATE over scopes, into variables and arrays.
USE people
COUNT FOR age > 30 TO n
? "count", n
COUNT TO n
? "all", n, EOF()
GO 2
COUNT REST TO n
? "rest", n
SUM age TO s
AVERAGE age TO a
? "sum, average", s, a
CALCULATE SUM(age), CNT() TO x, y
? "calculate", x, y
CALCULATE SUM(age), CNT() FOR age > 99 TO x, y
? "empty scope", x, y
CALCULATE STD(age) FOR age = 42 TO sd
? "one record std", sd
DECLARE r[4]
CALCULATE MAX(age), MIN(name), AVG(age), VAR(age) FOR age < 40 TO ARRAY r
? "array", r[1], r[2], r[3], r[4]
DECLARE pair[2]
SUM age, age * 2 FOR name <> "BOB" TO ARRAY pair
? "sum to array", pair[1], pair[2]
TRY
  CALCULATE NPV(0.1) TO v
CATCH (Exception e)
  ? "npv one argument:", e.code
ENDTRY
TRY
  COUNT FOR age > nosuchvar TO n
CATCH (Exception e)
  ? "undefined in condition:", e.code
ENDTRY
COUNT TO n
? "after the failed count", n
USE ints
SET DECIMALS TO 0
SUM x TO big
? "past 32 bits", big
AVERAGE y, z TO negative, positive
? "averages", negative, positive
