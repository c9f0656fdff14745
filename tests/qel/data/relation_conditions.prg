* Conditions that read a related table see the child moved to each record
* the condition is asked about: FOR of the scope commands and of SCAN, and
* SET FILTER; the child follows the parent's own record again afterwards.
CREATE TABLE cust (cid NUMERIC(3,0), cname CHAR(10))
CREATE TABLE ord (oid NUMERIC(4,0), cid NUMERIC(3,0), amt NUMERIC(6,2))
USE cust EXCLUSIVE
APPEND BLANK
REPLACE cid WITH 1, cname WITH "Acme"
APPEND BLANK
REPLACE cid WITH 2, cname WITH "Bolt"
INDEX ON cid TAG cid
SELECT 2
USE ord
FOR i = 1 TO 5
   APPEND BLANK
   REPLACE oid WITH i, cid WITH MOD(i, 2) + 1, amt WITH i
NEXT
SET RELATION TO cid INTO cust
LIST OFF oid, cust->cname FOR cust->cname = "Acme"
COUNT FOR cust->cid = 1 TO n
SUM amt FOR cust->cname = "Bolt" TO s
? "count, sum:", n, s
? "scanned:"
GO TOP
SCAN FOR cust->cid = 2
   ?? oid
ENDSCAN
?
SET FILTER TO cust->cname = "Bolt"
COUNT TO n
? "filtered:", n
GO TOP
? "first shown:", oid, cust->cname
SET FILTER TO
GO 2
LOCATE FOR cust->cid = 2 REST
? "located:", RECNO(), cust->cname
