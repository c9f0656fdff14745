* The record dialogs of a running form over large rowsets, in seconds:
* Replace All over 10,000 matching rows (inside the rowset's transaction,
* kept), Calculate of two sums over 100,000 rows, and Sort Records writing
* those 100,000 rows on two fields (the second descending) into a new table. The program writes
* the dialogs' answers into record_dialogs.answers first; run with
* VORN_UI=headless VORN_EXIT_WHEN_IDLE=1 VORN_TEST_UI=1
* VORN_ANSWERS=record_dialogs.answers (bench/run.sh does).
SET SAFETY OFF
SET TALK OFF
h = FCREATE("record_dialogs.answers")
FPUTS(h, "dialog 2 511@CITY 533=Rome 534@CITY 531=Paris !537")
FPUTS(h, "box 6")
FPUTS(h, "dialog 1 524+ 511#0 511#1")
FPUTS(h, "dialog 1")
FPUTS(h, "dialog 1 2030@AMOUNT !2032 2030@TAX !2032 2262+ !205")
FPUTS(h, "file rd_sorted.dbf")
FCLOSE(h)
IF FILE("rd_sorted.dbf")
   ERASE rd_sorted.dbf
ENDIF
IF FILE("rd_small.dbf")
   ERASE rd_small.dbf
ENDIF
CREATE TABLE rd_small (name CHAR(10), city CHAR(10))
USE rd_small
FOR i = 1 TO 10000
   APPEND BLANK
   REPLACE name WITH "N" + LTRIM(STR(i)), city WITH "Rome"
NEXT
USE
IF FILE("rd_big.dbf")
   ERASE rd_big.dbf
ENDIF
CREATE TABLE rd_big (amount NUMERIC(8,2), tax NUMERIC(6,2))
USE rd_big
FOR i = 1 TO 100000
   APPEND BLANK
   REPLACE amount WITH i % 100, tax WITH (i % 10) / 10
NEXT
USE
q = NEW Query("select * from rd_small")
f = NEW Form()
f.rowset = q.rowset
f.open()
t = SECONDS()
TESTUI("command", f, 2161)
replace = SECONDS() - t
f.close()
q.active = .F.
q2 = NEW Query("select * from rd_big")
g = NEW Form()
g.rowset = q2.rowset
g.open()
t = SECONDS()
TESTUI("command", g, 2182)
calculate = SECONDS() - t
t = SECONDS()
TESTUI("command", g, 2183)
sort = SECONDS() - t
g.close()
q2.active = .F.
q3 = NEW Query("select count(*) as n from rd_small where city = 'Paris'")
IF q3.rowset.fields["n"].value <> 10000
   ? "replaced", q3.rowset.fields["n"].value, "of 10000"
ENDIF
USE rd_sorted
IF RECCOUNT() <> 100000
   ? "sorted", RECCOUNT(), "of 100000"
ENDIF
USE
? "replaceall", replace, "calculate", calculate, "sort", sort
