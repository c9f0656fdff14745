* The transfer commands on the five-field table of 200k records (made as
* dbf.prg makes it, names in reverse order): COPY TO a table, COPY TO an SDF
* file, APPEND FROM that file into an empty copy, APPEND FROM the copied
* table with every other record deleted (the marks come along), and SORT TO
* on the 20-character field; prints the record counts and the records per
* second of each.
SET TALK OFF
SET SAFETY OFF
CREATE TABLE transfers (name CHAR(20), qty NUMERIC(8,0), price NUMERIC(10,2), born DATE, ok BOOLEAN)
USE transfers EXCLUSIVE
d = DATE()
FOR i = 1 TO 200000
   APPEND BLANK
   REPLACE name WITH "ITEM" + STR(200001 - i, 7), qty WITH i, price WITH 1.25, born WITH d, ok WITH .T.
NEXT
t0 = SECONDS()
COPY TO transfers2
t1 = SECONDS()
COPY TO transfers.txt TYPE SDF
t2 = SECONDS()
COPY STRUCTURE TO transfers3
USE transfers3 EXCLUSIVE
t3 = SECONDS()
APPEND FROM transfers.txt TYPE SDF
t4 = SECONDS()
n = RECCOUNT()
USE transfers2 EXCLUSIVE
DELETE FOR MOD(RECNO(), 2) = 0
COPY STRUCTURE TO transfers5
USE transfers5 EXCLUSIVE
t7 = SECONDS()
APPEND FROM transfers2
t8 = SECONDS()
COUNT FOR DELETED() TO marked
USE transfers EXCLUSIVE
t5 = SECONDS()
SORT TO transfers4 ON name
t6 = SECONDS()
USE transfers4 EXCLUSIVE
? n, RECCOUNT(), name, marked
? "COPY TO/s", INT(200000 / MAX(t1 - t0, 0.001)), "SDF out/s", INT(200000 / MAX(t2 - t1, 0.001))
? "APPEND FROM SDF/s", INT(200000 / MAX(t4 - t3, 0.001)), "SORT/s", INT(200000 / MAX(t6 - t5, 0.001))
? "APPEND FROM DBF, half deleted/s", INT(200000 / MAX(t8 - t7, 0.001))
USE
ERASE transfers.dbf
ERASE transfers2.dbf
ERASE transfers3.dbf
ERASE transfers4.dbf
ERASE transfers5.dbf
ERASE transfers.txt
