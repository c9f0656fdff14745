* A label report built from a stock and a list of fields: two columns of
* five labels on a letter page, one stream frame per label, each name on
* its first line and its city on the second. Written as names.lab,
* compiled and run to the PDF printer, 12 names fill one page and two
* labels of the next.
SET SAFETY OFF
CREATE TABLE names (name CHAR(20), city CHAR(15))
USE names EXCLUSIVE
FOR i = 1 TO 12
   APPEND BLANK
   REPLACE name WITH "Name " + LTRIM(STR(i)), city WITH "City " + LTRIM(STR(i))
NEXT
USE
* Columns and rows of a stock (inches: paper, margins top left bottom
* right, label, gaps).
? TESTUI("labelgrid", "8.5 11 0.5 0.5 0.5 0.5 2.625 2 0.125 0")
? TESTUI("labelgrid", "8.5 11 0.5 0.5 0.5 0.5 9 2 0.125 0")
? TESTUI("labelgrid", "8.5 11 0.5 0.5 0.5 0.5 0 2 0.125 0")
* A label-type table: each row a stock in its own unit (3 inches, 4
* centimetres), read in the report's twips; a table without Metric is none.
CREATE TABLE "stocks.db" (Description CHAR(30), TopMargin NUMERIC(8, 3), BottomMargin NUMERIC(8, 3), ;
   LeftMargin NUMERIC(8, 3), RightMargin NUMERIC(8, 3), LabelWidth NUMERIC(8, 3), LabelHeight NUMERIC(8, 3), ;
   HorizontalGap NUMERIC(8, 3), VerticalGap NUMERIC(8, 3), PaperWidth NUMERIC(8, 3), PaperHeight NUMERIC(8, 3), ;
   Metric NUMERIC(2))
INSERT INTO "stocks.db" VALUES ("Address 2 x 5", 0.5, 0.5, 0.5, 0.5, 2.625, 2, 0.125, 0, 8.5, 11, 3)
INSERT INTO "stocks.db" VALUES ("A4 2 x 4", 1, 1, 1, 1, 9.5, 5.7, 0, 0, 21, 29.7, 4)
INSERT INTO "stocks.db" VALUES ("", 0.5, 0.5, 0.5, 0.5, 4, 1, 0, 0, 8.5, 11, 3)
CREATE TABLE "nometric.db" (Description CHAR(30), TopMargin NUMERIC(8, 3))
USE
r = new Report()
? TESTUI("labeltypes", r, "stocks.db")
? TESTUI("labeltypes", r, "nometric.db") == ""
r.release()
r = new Report()
r.names1 = new Query()
r.names1.sql = "select * from names"
r.names1.active = .T.
* A stock without columns lays out nothing.
? TESTUI("buildlabels", r, r.names1, "none.lab", "NAME@0", "8.5 11 0.5 0.5 0.5 0.5 9 2 0.125 0"), FILE("none.lab")
* Nor do measures that make no sense: a negative gap, or labels so small
* that a page would hold millions of them.
? TESTUI("labelgrid", "8.5 11 0.5 0.5 0.5 0.5 2.625 2 -0.125 0")
? TESTUI("buildlabels", r, r.names1, "tiny.lab", "NAME@0", "8.5 11 0.5 0.5 0.5 0.5 0.001 0.001 0 0"), FILE("tiny.lab")
r.release()
r = new Report()
r.names1 = new Query()
r.names1.sql = "select * from names"
r.names1.active = .T.
? TESTUI("buildlabels", r, r.names1, "names.lab", "NAME@0,CITY@1", "8.5 11 0.5 0.5 0.5 0.5 2.625 2 0.125 0")
p = r.PageTemplate1
? p.width, p.height, p.marginTop, p.marginLeft
d = r.StreamSource1.detailBand
? d.height, d.beginNewFrame, d.textNAME.left, d.textNAME.top, d.textCITY.left, d.textCITY.top > d.textNAME.top
r.release()
* Fields of one line stand side by side from 180; a new line starts at 180
* again, its top the line number times the field's height.
r = new Report()
r.names1 = new Query()
r.names1.sql = "select * from names"
r.names1.active = .T.
? TESTUI("buildlabels", r, r.names1, "side.lab", "NAME@0,CITY@0,NAME@2", "8.5 11 0.5 0.5 0.5 0.5 2.625 2 0.125 0")
d = r.StreamSource1.detailBand
? d.textNAME.left, d.textCITY.left > d.textNAME.left, d.textCITY.top, d.textNAME1.left, d.textNAME1.top == 2 * d.textNAME1.height
r.release()
SET PROCEDURE TO names.lab ADDITIVE
o = new NAMESReport()
o.output = 2
o.outputFilename = "names.pdf"
? o.render(), o.reportPage
