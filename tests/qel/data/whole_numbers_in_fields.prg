* Whole numbers stored in numeric fields of several widths and decimals:
* each field's text as the table holds it, asterisks where the number does
* not fit (with the overflow warning), the blank-padded digits otherwise.
SET TALK OFF
CREATE TABLE wnums (a NUMERIC(1,0), b NUMERIC(3,0), c NUMERIC(5,2), d NUMERIC(10,4), e NUMERIC(20,9), f FLOAT(8,2), h NUMERIC(12,0))
USE wnums
DECLARE vals[12]
vals[1] = 0
vals[2] = 1
vals[3] = -1
vals[4] = 9
vals[5] = -9
vals[6] = 10
vals[7] = 99
vals[8] = -99
vals[9] = 999
vals[10] = 12345
vals[11] = 2147483647
vals[12] = -2147483647
FOR k = 1 TO 12
   v = vals[k]
   APPEND BLANK
   REPLACE a WITH v, b WITH v, c WITH v, d WITH v, e WITH v, f WITH v, h WITH v
NEXT
LIST OFF
USE
ERASE wnums.dbf
