* A table of five fields made by CREATE TABLE: 200k APPEND BLANK, each with
* the REPLACE of its five fields, then a GO TOP / SKIP scan summing QTY.
* Prints the sum, the record count and the records per second of each part.
CREATE TABLE dbfbench (name CHAR(20), qty NUMERIC(8,0), price NUMERIC(10,2), born DATE, ok BOOLEAN)
USE dbfbench EXCLUSIVE
d = DATE()
t0 = SECONDS()
FOR i = 1 TO 200000
   APPEND BLANK
   REPLACE name WITH "ITEM", qty WITH i, price WITH 1.25, born WITH d, ok WITH .T.
NEXT
t1 = SECONDS()
s = 0
GO TOP
DO WHILE .NOT. EOF()
   s = s + qty
   SKIP
ENDDO
t2 = SECONDS()
? s, RECCOUNT()
? "append/s", INT(200000 / MAX(t1 - t0, 0.001)), "scan/s", INT(200000 / MAX(t2 - t1, 0.001))
USE
