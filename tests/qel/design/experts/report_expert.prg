* The report expert over a small table, each run answered by one dialog
* line: CUSTOMER, CITY and AMOUNT, a group on CITY descending with the sum
* and the count of AMOUNT, the sum of AMOUNT over the whole report, the
* title "Sales", then Run with the file sales.rep: the written report
* compiles and prints to the PDF printer each city's rows under their
* header with its sums, and the grand total (checked by the .check.py).
SET SAFETY OFF
CREATE TABLE orders (customer CHAR(20), city CHAR(15), amount NUMERIC(10, 2))
USE orders EXCLUSIVE
cities = {"Bergen", "Oslo", "Aarhus"}
FOR i = 1 TO 12
   APPEND BLANK
   REPLACE customer WITH "Customer " + LTRIM(STR(i)), city WITH cities[(i % 3) + 1], amount WITH i * 10.25
NEXT
FOR i = 1 TO 3
   SUM amount TO total FOR TRIM(city) == cities[i]
   COUNT TO n FOR TRIM(city) == cities[i]
   ? cities[i], total, n
NEXT
SUM amount TO total
? "all", total
USE
r = new Report()
? TESTUI("reportexpert", r, "", .F.), FILE("sales.rep")
r.release()
SET PROCEDURE TO sales.rep ADDITIVE
o = new SALESReport()
? o.title, o.StreamSource1.Group1.groupBy, o.ORDERS1.sql
o.output = 2
o.outputFilename = "sales.pdf"
? o.render()
o.release()

* No fields: page 3 is skipped both ways; a character field offers only
* Maximum, Minimum and Count, and Count stores kind 5. Design builds the
* report for the designer without writing it.
r = new Report()
? TESTUI("reportexpert", r, "", .F.), FILE("ORDERS.rep")
g = r.StreamSource1.Group1
? g.groupBy, TYPE("r.StreamSource1.detailBand.textCUSTOMER"), g.footerBand.TEXT1.text
r.release()

* The choice page, then the blank choice.
r = new Report()
? TESTUI("reportexpert", r, "", .T.)
r.release()
