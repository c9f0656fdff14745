* A report built from a description of its fields: a title, the date, the
* page number and the next-page button on the page, the fields in columns,
* a group on CITY with the sum of AMOUNT and a report-wide sum. Written as
* orders.rep, compiled and run to the PDF printer, it prints each city's
* rows under their header and the sums SUM ... FOR gives.
SET SAFETY OFF
CREATE TABLE orders (customer CHAR(20), city CHAR(15), amount NUMERIC(10, 2), odate DATE, note CHAR(100))
USE orders EXCLUSIVE
cities = {"Bergen", "Oslo", "Aarhus"}
FOR i = 1 TO 12
   APPEND BLANK
   REPLACE customer WITH "Customer " + LTRIM(STR(i)), city WITH cities[(i % 3) + 1], ;
      amount WITH i * 10.25, odate WITH {2026-01-01} + i, note WITH REPLICATE("long note ", 9)
NEXT
FOR i = 1 TO 3
   SUM amount TO total FOR TRIM(city) == cities[i]
   ? cities[i], total
NEXT
SUM amount TO total
? "all", total
USE
r = new Report()
r.orders1 = new Query()
r.orders1.sql = "select * from orders"
r.orders1.active = .T.
? TESTUI("buildreport", r, r.orders1, "orders.rep", "Orders", "", ;
   "CUSTOMER,CITY,AMOUNT#", "CITY", "CITY:1:AMOUNT#,*:1:AMOUNT#")
* The skeleton and the page texts: the title, the date below it, the page
* number at the foot.
p = r.PageTemplate1
f = p.StreamFrame1
? r.title, r.firstPageTemplate == p, p.nextPageTemplate == p, f.streamSource == r.StreamSource1
? f.left, f.top, f.width, f.height, f.form == r
? p.TEXT1.text, p.TEXT1.top, p.TEXT2.top == p.TEXT1.top + p.TEXT1.height + 30, p.TEXT3.top, p.TEXT2.width > 500
? r.orders1.sql
d = r.StreamSource1.detailBand
? d.textCUSTOMER.left, d.textAMOUNT.alignHorizontal, d.textCITY.left > d.textCUSTOMER.left
? d.titleTextCUSTOMER.text, d.titleTextAMOUNT.alignHorizontal
g = r.StreamSource1.Group1
? g.groupBy, g.headerBand.TEXT1.text, g.headerBand.TEXT1.top, g.headerBand.LINE1.top
* The sums sit under the AMOUNT column.
? g.footerBand.TEXT2.left == d.textAMOUNT.left, r.reportGroup.footerBand.TEXT2.left == d.textAMOUNT.left
? r.reportGroup.footerBand.TEXT1.text
* A second skeleton takes the next numbers.
? TESTUI("reportskeleton", r), r.StreamSource2.className, r.PageTemplate2.nextPageTemplate == r.PageTemplate2
r.release()
* Field names go into expressions between delimiters they lack; one that
* holds all three makes no expression.
? TESTUI("fieldexpr", "CITY", "q1")
? TESTUI("fieldexpr", 'A"B', "q1")
? TESTUI("fieldexpr", 'A"B' + "'[]", "q1") == ""
* Landscape: the page turns, the frame widens, the page number moves up;
* no date and no title leave the frame where it was.
r = new Report()
r.q = new Query()
r.q.sql = "select * from orders"
r.q.active = .T.
? TESTUI("buildreport", r, r.q, "", "", "landscape nodate nowrite", "CITY", "", "")
p = r.PageTemplate1
? p.width, p.height, p.StreamFrame1.width, p.StreamFrame1.height, p.StreamFrame1.top, p.TEXT1.top, r.printer.orientation
* The form layout: headings left of their values.
r.release()
r = new Report()
r.q = new Query()
r.q.sql = "select * from orders"
r.q.active = .T.
? TESTUI("buildreport", r, r.q, "", "", "form nodate nopage nowrite", "CUSTOMER,AMOUNT#", "", "")
d = r.StreamSource1.detailBand
? d.titleTextCUSTOMER.text, d.textCUSTOMER.left == d.titleTextCUSTOMER.width + 50, d.textAMOUNT.top > d.textCUSTOMER.top
? d.height == d.textAMOUNT.top + d.textAMOUNT.height + 10
* Columns are at most 5760 twips wide, 144 apart; a heading wider than
* 4310 makes the form layout's label column 4320 wide, values from 4370.
r.release()
r = new Report()
r.q = new Query()
r.q.sql = "select * from orders"
r.q.active = .T.
? TESTUI("buildreport", r, r.q, "", "", "nodate nopage nowrite", "NOTE,CITY", "CITY DESC", "")
d = r.StreamSource1.detailBand
? d.textNOTE.width, d.textCITY.left, r.StreamSource1.Group1.groupBy, r.q.sql
r.release()
r = new Report()
r.q = new Query()
r.q.sql = "select * from orders"
r.q.active = .T.
? TESTUI("buildreport", r, r.q, "", "", "form nodate nopage nowrite", "=A caption far too wide for the label column of the form layout:1,CITY", "", "")
d = r.StreamSource1.detailBand
? d.titleTextCITY.width, d.textCITY.left
* An aggregate kind out of range fails the build, and nothing is written.
r.release()
r = new Report()
r.q = new Query()
r.q.sql = "select * from orders"
r.q.active = .T.
? TESTUI("buildreport", r, r.q, "bad.rep", "", "", "CITY", "CITY", "CITY:8:AMOUNT"), FILE("bad.rep")
r.release()
* Compiled again and instantiated, the written report has the same parts.
SET PROCEDURE TO orders.rep ADDITIVE
o = new ORDERSReport()
? o.title, o.PageTemplate1.StreamFrame1.top, o.StreamSource1.Group1.groupBy
o.output = 2
o.outputFilename = "orders.pdf"
? o.render(), o.reportPage
