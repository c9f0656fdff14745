* The report expert over a table with a picture field: the picture is an
* Image whose data source is the field of the report's query, written as
* that reference, so that the written report prints each row's picture
* (the .check.py finds the red and the blue one in the PDF).
SET SAFETY OFF
CREATE TABLE pics (name CHAR(10), pic BLOB(10,2))
USE pics
APPEND BLANK
REPLACE name WITH "red"
REPLACE BINARY pic FROM red.bmp
APPEND BLANK
REPLACE name WITH "blue"
REPLACE BINARY pic FROM blue.bmp
USE
r = new Report()
? TESTUI("reportexpert", r, "", .F.), FILE("pics.rep")
r.release()
SET PROCEDURE TO pics.rep ADDITIVE
o = new PICSReport()
d = o.StreamSource1.detailBand
? o.title, d.imagePic.className, d.imagePic.dataSource.fieldName, d.imagePic.width, d.imagePic.height
o.output = 2
o.outputFilename = "pics.pdf"
o.render()
o.release()
