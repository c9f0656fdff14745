* A number whose integer part fits its field gives up decimals to fit (no
* overflow warning); one whose integer part does not fit shows asterisks.
CREATE TABLE fit (v NUMERIC(6,2), w NUMERIC(4,0), z NUMERIC(5,1))
USE fit
APPEND BLANK
values = {1234.567, 1234.5, 123456, -1234.567, -12345.6, 9999.996, 99.999, 12.345}
FOR i = 1 TO ALEN(values)
   REPLACE v WITH values[i]
   ? values[i], "[" + STR(v, 10, 3) + "]", v
NEXT
REPLACE z WITH 9999.96
? z
REPLACE w WITH 123456
? w
REPLACE z WITH 123456
? z
