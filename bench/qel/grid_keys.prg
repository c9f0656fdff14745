* Run with VORN_UI=headless VORN_EXIT_WHEN_IDLE=1 VORN_TEST_UI=1.
* A Grid over a Query's rowset of a 1,000,000-row table of six fields, 30
* rows in view: the milliseconds of a Down step with the cell editor open
* (the commit check, the line scroll, the editor moved), of a Page Down,
* of typing one character into a cell and committing it, and the seconds
* of 10,000 Down keys in a row (the table is made first, not timed).
CREATE TABLE gridbench (name CHAR(20), qty NUMERIC(8,0), price NUMERIC(10,2), born DATE, ok BOOLEAN, note CHAR(10))
USE gridbench EXCLUSIVE
FOR i = 1 TO 1000000
   APPEND BLANK
   REPLACE name WITH "ITEM", qty WITH i
NEXT
USE
t0 = SECONDS()
q = NEW Query("select * from gridbench")
f = NEW Form()
f.metric = 6
f.move(0, 0, 700, 700)
f.g = NEW Grid(f)
f.g.cellHeight = 20
f.g.move(0, 0, 680, 20 * 31 + 4)
f.g.dataLink = q.rowset
f.open()
done = TESTUI("click", f.g, 60, 30)
? "open s", SECONDS() - t0
t = SECONDS()
FOR i = 1 TO 1000
   done = TESTUI("keys", "{DOWN}")
NEXT
? "down ms", (SECONDS() - t)
t = SECONDS()
FOR i = 1 TO 200
   done = TESTUI("keys", "{PGDN}")
NEXT
? "pagedown ms", (SECONDS() - t) * 1000 / 200
t = SECONDS()
FOR i = 1 TO 200
   done = TESTUI("keys", "x{DOWN}")
NEXT
? "edit ms", (SECONDS() - t) * 1000 / 200
t = SECONDS()
done = TESTUI("keys", REPLICATE("{DOWN}", 10000))
? "10000 downs s", SECONDS() - t
? "whole s", SECONDS() - t0
f.close()
q.active = .F.
ERASE gridbench.dbf
