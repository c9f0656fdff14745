* COUNT FOR over the five-field bench table of 1M records: a condition the
* engine evaluates itself (a numeric field against a constant) beside one
* that only the filter callback can evaluate (a function of the field; both
* count the same records).
* Prints the counts and the records per second of each.
CREATE TABLE countbench (name CHAR(20), qty NUMERIC(8,0), price NUMERIC(10,2), born DATE, ok BOOLEAN)
USE countbench EXCLUSIVE
d = DATE()
FOR i = 1 TO 1000000
   APPEND BLANK
   REPLACE name WITH "ITEM", qty WITH i % 1000, price WITH 1.25, born WITH d, ok WITH .T.
NEXT
t0 = SECONDS()
COUNT FOR qty > 500 TO native
t1 = SECONDS()
COUNT FOR STR(qty, 4) > " 500" TO callback
t2 = SECONDS()
? native, callback
? "tree/s", INT(RECCOUNT() / MAX(t1 - t0, 0.001)), "callback/s", INT(RECCOUNT() / MAX(t2 - t1, 0.001))
USE
