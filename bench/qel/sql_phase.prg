* The SQL phase: local SQL over the 200k rows sql_rows.prg makes, each
* answer opened in the work area: a count with a condition, a GROUP BY, a
* condition with a GROUP BY, a condition that one row meets and a condition
* with an ORDER BY; then
* an UPDATE of every row of a 50k-row table, once where the statement's own
* transaction level saves what it overwrites (a table of the database's
* folder) and once where it saves nothing (the same table in a folder of
* its own, left for the next run). bench/sql_vs_sqlite3.sh runs the same
* statements through the sqlite3 shell. Prints the answers and, per
* statement, its name and milliseconds (the mean of its five runs).
SET TALK OFF
SET SAFETY OFF
DO sql_rows
* Each SELECT runs five times (SECONDS() counts hundredths); its answer
* opens in the work area, in place of the one before.
t0 = SECONDS()
FOR k = 1 TO 5
   SELECT COUNT(*) AS n FROM sphase WHERE qty > 100000
NEXT
a1 = n
t1 = SECONDS()
FOR k = 1 TO 5
   SELECT grp, COUNT(*) AS n, SUM(price) AS total FROM sphase GROUP BY grp
NEXT
a2 = RECCOUNT()
t2 = SECONDS()
FOR k = 1 TO 5
   SELECT grp, SUM(qty) AS total FROM sphase WHERE qty > 100000 GROUP BY grp
NEXT
a3 = RECCOUNT()
t3 = SECONDS()
FOR k = 1 TO 5
   SELECT * FROM sphase WHERE name = 'ITEM    123456'
NEXT
a4 = qty
t4 = SECONDS()
FOR k = 1 TO 5
   SELECT name, qty FROM sphase WHERE qty > 190000 ORDER BY name
NEXT
a5 = RECCOUNT()
GO TOP
a6 = name
t5 = SECONDS()
USE
* Each UPDATE runs five times too: one run is a few hundredths.
FOR k = 1 TO 5
   UPDATE supdate SET price = price + 1
NEXT
t6 = SECONDS()
FOR k = 1 TO 5
   UPDATE "sphase_aside/supdate" SET price = price + 1
NEXT
t7 = SECONDS()
USE supdate
a7 = price
USE
? a1, a2, a3, a4, a5, a6, a7
? "where_count", Ms(t0, t1, 5)
? "group_by", Ms(t1, t2, 5)
? "where_group_by", Ms(t2, t3, 5)
? "one_row", Ms(t3, t4, 5)
? "where_order_by", Ms(t4, t5, 5)
? "update_journaled", Ms(t5, t6, 5)
? "update_plain", Ms(t6, t7, 5)
ERASE sphase.dbf
ERASE supdate.dbf
ERASE sphase_aside/supdate.dbf

FUNCTION Ms(a, b, times)
RETURN LTRIM(STR(ROUND((b - a) * 1000 / times, 0)))
