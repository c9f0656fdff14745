* The Next-record command of a form whose three EntryFields are bound to a
* 200,000-row table: rows per second, each move re-reading the three
* values. Run with VORN_UI=headless VORN_EXIT_WHEN_IDLE=1 VORN_TEST_UI=1
* (the test routine sends the frame's command to the form).
SET SAFETY OFF
IF FILE("navbench.dbf")
   ERASE navbench.dbf
ENDIF
CREATE TABLE navbench (name CHAR(20), qty NUMERIC(8), born DATE)
USE navbench EXCLUSIVE
FOR i = 1 TO 200000
   APPEND BLANK
   REPLACE name WITH "row " + LTRIM(STR(i)), qty WITH i, born WITH DATE() - i % 1000
NEXT
USE
q = NEW Query()
q.sql = "select * from navbench"
q.active = .T.
f = NEW Form("Bench")
f.rowset = q.rowset
e1 = NEW EntryField(f)
e1.dataLink = q.rowset.fields["name"]
e2 = NEW EntryField(f)
e2.dataLink = q.rowset.fields["qty"]
e3 = NEW EntryField(f)
e3.dataLink = q.rowset.fields["born"]
TRY
   f.open()
CATCH (Exception e)
   ? "needs the frame (VORN_UI=headless):", e.code
   RETURN
ENDTRY
moves = 100000
t = SECONDS()
FOR i = 1 TO moves
   TESTUI("command", f, 3171)
NEXT
elapsed = SECONDS() - t
? "rows per second", INT(moves / MAX(elapsed, 0.001)), "at", e2.value
f.close()
