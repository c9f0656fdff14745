* A SKIP scan of a 100k-record parent with a keyed relation into a 100k-
* record child (one match each, a child field read per record), and the
* same with SET SKIP into a child of three records per parent (300k), beside
* the plain scan of the parent. Prints the counts and records per second.
CREATE TABLE relparent (id CHAR(8), qty NUMERIC(8,0))
CREATE TABLE relchild (id CHAR(8), amount NUMERIC(8,0))
CREATE TABLE relmany (id CHAR(8), amount NUMERIC(8,0))
SELECT 1
USE relparent EXCLUSIVE
SELECT 2
USE relchild EXCLUSIVE
SELECT 3
USE relmany EXCLUSIVE
FOR i = 1 TO 100000
   k = STR(i, 8)
   SELECT 1
   APPEND BLANK
   REPLACE id WITH k, qty WITH i
   SELECT 2
   APPEND BLANK
   REPLACE id WITH k, amount WITH i
   SELECT 3
   FOR j = 1 TO 3
      APPEND BLANK
      REPLACE id WITH k, amount WITH j
   NEXT
NEXT
SELECT 2
INDEX ON id TAG id
SELECT 3
INDEX ON id TAG id
SELECT 1
t0 = SECONDS()
s = 0
GO TOP
DO WHILE .NOT. EOF()
   s = s + qty
   SKIP
ENDDO
t1 = SECONDS()
SET RELATION TO id INTO relchild
s1 = 0
GO TOP
DO WHILE .NOT. EOF()
   s1 = s1 + relchild->amount
   SKIP
ENDDO
t2 = SECONDS()
SET RELATION TO id INTO relmany
SET SKIP TO relmany
n = 0
s2 = 0
GO TOP
DO WHILE .NOT. EOF()
   s2 = s2 + relmany->amount
   n = n + 1
   SKIP
ENDDO
t3 = SECONDS()
? s, s1, s2, n
? "plain/s", INT(100000 / MAX(t1 - t0, 0.001)), "relation/s", INT(100000 / MAX(t2 - t1, 0.001)), "skip/s", INT(n / MAX(t3 - t2, 0.001))
SELECT 3
USE
SELECT 2
USE
SELECT 1
USE
