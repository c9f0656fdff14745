* The browse forms: BROWSE of a table of 100,000 records and of one of
* 1,000 (from the command to the first painted page: the form's first
* page does not depend on the record count), EDIT of a 60-field record
* (the fields paged with a TabBox), and an open BROWSE form rebuilt in the
* columnar layout (3106): milliseconds of each, averaged over 20 runs
* (SECONDS() counts hundredths). Forms need the frame and the test
* routines: run it with VORN_UI=headless VORN_EXIT_WHEN_IDLE=1 VORN_TEST_UI=1.
SET TALK OFF
SET SAFETY OFF
MakeRecords("bench_browse_1k", 1000)
MakeRecords("bench_browse_100k", 100000)
s = "CREATE TABLE bench_browse_wide ("
FOR i = 1 TO 60
   s = s + IIF(i > 1, ", ", "") + "f" + LTRIM(STR(i)) + " CHAR(10)"
NEXT
s = s + ")"
&s
USE bench_browse_wide
APPEND BLANK
USE
runs = 20
big = OpenMs("bench_browse_100k", "BROWSE", runs)
small = OpenMs("bench_browse_1k", "BROWSE", runs)
wide = OpenMs("bench_browse_wide", "EDIT", runs)
USE bench_browse_100k
total = 0
FOR i = 1 TO runs
   BROWSE
   f = FocusForm()
   t = SECONDS()
   done = TESTUI("command", f, 3106)
   total = total + SECONDS() - t
   FocusForm().close()
NEXT
USE
columnar = ROUND(total * 1000 / runs, 2)
? "browse100k ms", big, "browse1k ms", small, "edit60 ms", wide, "columnar ms", columnar
DELETE FILE bench_browse_1k.dbf
DELETE FILE bench_browse_100k.dbf
DELETE FILE bench_browse_wide.dbf

PROCEDURE MakeRecords(name, n)
   s = "CREATE TABLE " + name + " (name CHAR(20), age NUMERIC(5, 0), city CHAR(20))"
   &s
   IF n <= 1000
      USE (name)
      FOR i = 1 TO n
         APPEND BLANK
         REPLACE name WITH "Name" + LTRIM(STR(i)), age WITH i % 90, city WITH "City" + LTRIM(STR(i % 50))
      NEXT
   ELSE
      USE (name)
      FOR i = 1 TO n / 1000
         APPEND FROM bench_browse_1k
      NEXT
   ENDIF
   USE
RETURN

FUNCTION OpenMs(name, command, runs)
   USE (name)
   total = 0
   FOR i = 1 TO runs
      t = SECONDS()
      IF command == "EDIT"
         EDIT
      ELSE
         BROWSE
      ENDIF
      done = TESTUI("pump")
      total = total + SECONDS() - t
      FocusForm().close()
   NEXT
   USE
RETURN ROUND(total * 1000 / runs, 2)

FUNCTION FocusForm
   o = TESTUI("focus")
   DO WHILE .NOT. o.className == "FORM"
      o = o.parent
   ENDDO
RETURN o
