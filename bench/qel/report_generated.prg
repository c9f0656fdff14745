* The report generator: building and writing a report of 50 fields (in
* columns) with 3 groups and 10 aggregates, in milliseconds; then running a
* generated report over 10,000 orders (one group on CITY, a sum in it and a
* report-wide sum) to the PDF printer, in seconds. Run with the frame and
* the test routines (the build is driven through them).
SET SAFETY OFF
fields = ""
FOR i = 1 TO 50
   fields = fields + IIF(i > 1, ", ", "") + "f" + LTRIM(STR(i)) + " NUMERIC(8)"
NEXT
&& A table of 50 numeric fields and a few rows for the value widths.
cmd = "CREATE TABLE wide (" + fields + ")"
&cmd
USE wide EXCLUSIVE
FOR i = 1 TO 20
   APPEND BLANK
   REPLACE f1 WITH i % 3, f2 WITH i % 5, f3 WITH i % 7, f4 WITH i
NEXT
USE
names = ""
FOR i = 1 TO 50
   names = names + IIF(i > 1, ",", "") + "F" + LTRIM(STR(i)) + "#"
NEXT
sums = ""
FOR i = 1 TO 10
   sums = sums + IIF(i > 1, ",", "") + "F" + LTRIM(STR(1 + (i - 1) % 3)) + ":1:F" + LTRIM(STR(i + 3)) + "#"
NEXT
r = new Report()
r.q = new Query()
r.q.sql = "select * from wide"
r.q.active = .T.
t0 = SECONDS()
ok = TESTUI("buildreport", r, r.q, "wide.rep", "Wide", "", names, "F1,F2,F3", sums)
t1 = SECONDS()
r.release()
CREATE TABLE orders (customer CHAR(20), city CHAR(15), amount NUMERIC(10, 2))
USE orders EXCLUSIVE
FOR i = 1 TO 10000
   APPEND BLANK
   REPLACE customer WITH "Customer " + LTRIM(STR(i)), city WITH "City " + LTRIM(STR(i % 20)), amount WITH i / 4
NEXT
USE
r = new Report()
r.orders1 = new Query()
r.orders1.sql = "select * from orders"
r.orders1.active = .T.
TESTUI("buildreport", r, r.orders1, "orders.rep", "Orders", "", "CUSTOMER,CITY,AMOUNT#", "CITY", "CITY:1:AMOUNT#,*:1:AMOUNT#")
r.release()
SET PROCEDURE TO orders.rep ADDITIVE
o = new ORDERSReport()
o.output = 2
o.outputFilename = "orders.pdf"
t2 = SECONDS()
o.render()
t3 = SECONDS()
pages = o.reportPage
o.release()
ERASE wide.dbf
ERASE orders.dbf
ERASE orders.pdf
? "build ms", INT((t1 - t0) * 1000), "built", ok
? "run s", t3 - t2, "pages", pages
