* The field sources of the list controls over big tables: a ListBox
* showing "field ... ->name" of 100,000 records, from open() to its first
* painted page (only the shown rows are read; target 30 ms), and a
* ComboBox whose "field" source walks a table of 1,000,000 records and
* stops at 32,767 items (target 300 ms). Milliseconds, averaged over a few
* runs (SECONDS() counts hundredths). Forms need the frame and the test
* routines: run it with VORN_UI=headless VORN_EXIT_WHEN_IDLE=1 VORN_TEST_UI=1.
SET TALK OFF
SET SAFETY OFF
MakeNames("bench_lf_100k", 100000)
MakeNames("bench_lf_1m", 1000000)
SELECT 1
USE bench_lf_100k
SELECT 2
USE bench_lf_1m
runs = 20
total = 0
FOR k = 1 TO runs
   f = NEW Form()
   f.metric = 6
   f.move(0, 0, 300, 420)
   f.lb = NEW ListBox(f)
   f.lb.move(0, 0, 250, 400)
   f.lb.dataSource = "field bench_lf_100k->name"
   t = SECONDS()
   f.open()
   x = TESTUI("pump")
   total = total + SECONDS() - t
   IF k = runs
      ? "ListBox rows", LISTCOUNT(f.lb), "first", f.lb.value
   ENDIF
   f.close()
NEXT
? "ListBox field of 100,000 records, open and first paint ms", total / runs * 1000
runs = 5
total = 0
FOR k = 1 TO runs
   f = NEW Form()
   f.cb = NEW ComboBox(f)
   f.cb.dataSource = "field bench_lf_1m->name"
   t = SECONDS()
   f.open()
   total = total + SECONDS() - t
   IF k = runs
      ? "ComboBox items", LISTCOUNT(f.cb), "record after", RECNO(2)
   ENDIF
   f.close()
NEXT
? "ComboBox field of 1,000,000 records, filled ms", total / runs * 1000
CLOSE TABLES
ERASE bench_lf_100k.dbf
ERASE bench_lf_1m.dbf

* The first 1,000 records are made one by one, the rest appended from
* them in blocks.
PROCEDURE MakeNames(name, count)
   s = "CREATE TABLE " + name + " (name CHAR(20))"
   &s
   USE (name) EXCLUSIVE
   FOR i = 1 TO 1000
      APPEND BLANK
      REPLACE name WITH "N" + LTRIM(STR(i))
   NEXT
   USE
   COPY FILE (name + ".dbf") TO bench_lf_block.dbf
   USE (name) EXCLUSIVE
   FOR i = 2 TO count / 1000
      APPEND FROM bench_lf_block
   NEXT
   USE
   ERASE bench_lf_block.dbf
RETURN
