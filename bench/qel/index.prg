* INDEX ON a 20-character field of the five-field bench table (200k records)
* and 100k SEEKs of existing keys with FOUND() checked. Prints the keys per
* second of the build and the seeks per second. The keys sought are made
* before the clock starts: the seeks are measured, not the making of texts.
* The build runs 5 times and the 100k seeks 5 times, so that the clock's
* hundredths weigh little (one build of 200k keys takes about 0.04 s).
SET SAFETY OFF
CREATE TABLE ixbench (name CHAR(20), qty NUMERIC(8,0), price NUMERIC(10,2), born DATE, ok BOOLEAN)
USE ixbench EXCLUSIVE
d = DATE()
FOR i = 1 TO 200000
   APPEND BLANK
   REPLACE name WITH "ITEM" + STR((i * 7919) % 200000, 10), qty WITH i, price WITH 1.25, born WITH d, ok WITH .T.
NEXT
DECLARE keys[100000]
FOR i = 1 TO 100000
   keys[i] = "ITEM" + STR((i * 13) % 200000, 10)
NEXT
t0 = SECONDS()
FOR pass = 1 TO 5
   INDEX ON name TAG name
NEXT
t1 = SECONDS()
n = 0
FOR pass = 1 TO 5
   FOR i = 1 TO 100000
      SEEK keys[i]
      IF FOUND()
         n = n + 1
      ENDIF
   NEXT
NEXT
t2 = SECONDS()
? INT(n / 5), RECCOUNT()
? "keys/s", INT(5 * 200000 / MAX(t1 - t0, 0.001)), "seeks/s", INT(5 * 100000 / MAX(t2 - t1, 0.001))
USE
