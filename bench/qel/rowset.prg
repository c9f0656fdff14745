* The Rowset's r.next() over the 200k-record bench table (made here as
* dbf.prg makes it), with no notifiee and with three (Field objects whose
* lookup is the rowset), beside the SKIP scan of the same table in a work
* area and an empty FOR loop of the same count, in one run.
* Prints the records per second and the microseconds per move of each.
CREATE TABLE rsbench (name CHAR(20), qty NUMERIC(8,0), price NUMERIC(10,2), born DATE, ok BOOLEAN)
USE rsbench EXCLUSIVE
FOR i = 1 TO 200000
   APPEND BLANK
   REPLACE name WITH "ITEM", qty WITH i, price WITH 1.25, born WITH DATE(), ok WITH .T.
NEXT
t0 = SECONDS()
n = 0
GO TOP
DO WHILE .NOT. EOF()
   n = n + 1
   SKIP
ENDDO
tSkip = SECONDS() - t0
USE
t0 = SECONDS()
FOR i = 1 TO 200000
NEXT
tLoop = SECONDS() - t0
q = NEW Query("select * from rsbench")
r = q.rowset
t0 = SECONDS()
m = 0
r.first()
DO WHILE .NOT. r.endOfSet
   m = m + 1
   r.next()
ENDDO
tNext = SECONDS() - t0
f1 = NEW Field()
f2 = NEW Field()
f3 = NEW Field()
f1.lookupRowset = r
f2.lookupRowset = r
f3.lookupRowset = r
t0 = SECONDS()
k = 0
r.first()
DO WHILE .NOT. r.endOfSet
   k = k + 1
   r.next()
ENDDO
tNext3 = SECONDS() - t0
? n, m, k
? "SKIP scan      /s", INT(n / MAX(tSkip, 0.001)), "us/move", ROUND(1000000 * tSkip / n, 2)
? "empty FOR loop /s", INT(n / MAX(tLoop, 0.001)), "us/pass", ROUND(1000000 * tLoop / n, 2)
? "r.next()       /s", INT(m / MAX(tNext, 0.001)), "us/move", ROUND(1000000 * tNext / m, 2)
? "r.next() three obs /s", INT(k / MAX(tNext3, 0.001)), "us/move", ROUND(1000000 * tNext3 / k, 2)
