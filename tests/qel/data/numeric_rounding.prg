* A number stored in a numeric field is rounded as STR() rounds it: halves
* away from zero, and a value that rounds to zero has no minus sign.
CREATE TABLE amounts (whole NUMERIC(3,0), cents NUMERIC(6,2))
USE amounts
DECLARE v[7]
v[1] = 0.5
v[2] = 2.5
v[3] = -2.5
v[4] = 0.125
v[5] = -0.001
v[6] = 0.145
v[7] = 2.675
FOR i = 1 TO 7
  APPEND BLANK
  REPLACE whole WITH v[i], cents WITH v[i]
  ? whole, STR(v[i], 3, 0), cents, STR(v[i], 6, 2)
NEXT
USE
