* REPLACE ALL over 5,000 records of a table open shared (SET EXCLUSIVE OFF:
* each record locked as it is rewritten) without a transaction, the anchor,
* and inside one with its commit, where the journal saves what each rewrite
* overwrites. Prints the seconds of each and their ratio.
SET SAFETY OFF
SET EXCLUSIVE OFF
CREATE TABLE replbench (name CHAR(20), qty NUMERIC(8,0), price NUMERIC(10,2), born DATE, ok BOOLEAN)
USE replbench EXCLUSIVE
d = DATE()
FOR i = 1 TO 5000
   APPEND BLANK
   REPLACE name WITH "name" + LTRIM(STR(i)), qty WITH i % 1000, price WITH 1.25, born WITH d, ok WITH .T.
NEXT
USE replbench SHARED
t0 = SECONDS()
REPLACE ALL qty WITH qty + 1
t1 = SECONDS()
? BEGINTRANS()
REPLACE ALL qty WITH qty + 1
? COMMIT()
t2 = SECONDS()
USE
? "no transaction s", t1 - t0, "in transaction s", t2 - t1, "ratio", (t2 - t1) / MAX(t1 - t0, 0.001)
