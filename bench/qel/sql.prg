* Local SQL over the five-field bench table of 1M records: an aggregate
* with a condition (one answer row) and a SELECT of one record by name
* saved into a table. Prints the answers, the records per second each
* statement scanned and the time to the saved answer.
SET SAFETY OFF
CREATE TABLE sqlbench (name CHAR(20), qty NUMERIC(8,0), price NUMERIC(10,2), born DATE, ok BOOLEAN)
USE sqlbench EXCLUSIVE
d = DATE()
FOR i = 1 TO 1000000
   APPEND BLANK
   REPLACE name WITH "name" + LTRIM(STR(i)), qty WITH i % 1000, price WITH 1.25, born WITH d, ok WITH .T.
NEXT
USE
t0 = SECONDS()
SELECT COUNT(*) AS n FROM sqlbench WHERE qty > 500 SAVE TO TABLE counted
t1 = SECONDS()
SELECT * FROM sqlbench WHERE name = "name100000" SAVE TO TABLE one
t2 = SECONDS()
USE counted
? n
USE one
? RECCOUNT(), name
USE
? "count rows/s", INT(1000000 / MAX(t1 - t0, 0.001)), "select rows/s", INT(1000000 / MAX(t2 - t1, 0.001)), ;
  "first answer s", t2 - t1
