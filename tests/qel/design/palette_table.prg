* The palette table of custom classes in the designers' forms folder below
* the home folder (this test's folder): which designers show a class, on
* which page and in which order; a class is named with one capital.
MD DESIGNER
MD DESIGNER\FORMS
CREATE TABLE DESIGNER\FORMS\PALETTE (CLASSNAME CHAR(20), FILENAME CHAR(120), BITMAPID NUMERIC(5,0), XOFFSET NUMERIC(5,0), YOFFSET NUMERIC(5,0), WIDTH NUMERIC(5,0), HEIGHT NUMERIC(5,0), ORDER NUMERIC(5,0), CATEGORY CHAR(20), DESIGNER CHAR(1))
USE DESIGNER\FORMS\PALETTE
* N: on no palette; X counts as blank (all); R: the report's only.
AddRow("HiddenBtn", "", "", 0, "N")
AddRow("OddText", "", "", 0, "X")
AddRow("RepText", "", "", 0, "R")
* A library name alone lies in the forms folder; with a drive it is used as
* it is. Tools comes first, then Data: Data's entries come first.
AddRow("  ToolBtn ", "pics.bin", "Tools", 2, "")
AddRow("ToolBtn2", "pics.bin", "tools", 1, "F")
AddRow("DataBtn", SET("DIRECTORY") + "\outside.bin", "Data", 1, "A")
* A library that does not exist: the class's default place.
AddRow("NoFileBtn", "outside.bin", "Gone", 0, "")
USE
h = FCREATE("DESIGNER\FORMS\pics.bin")
FCLOSE(h)
h = FCREATE("outside.bin")
FCLOSE(h)
SET PROCEDURE TO tools.cc ADDITIVE
? "form:", Tail(TESTUI("palette", "form"))
? "pages:", TESTUI("pages", "form")
? "report:", Tail(TESTUI("palette", "report"))
* A class's record: the registry's, else the one a component palette made.
? "records:", TESTUI("record", "databtn") + ",", TESTUI("record", "RepText") + ",", TESTUI("record", "checkbox") + ",", TESTUI("record", "HiddenBtn") + "."

PROCEDURE AddRow(cName, cFile, cCategory, nOrder, cDesigner)
   APPEND BLANK
   REPLACE CLASSNAME WITH cName, FILENAME WITH cFile, CATEGORY WITH cCategory, ORDER WITH nOrder, DESIGNER WITH cDesigner

* The custom classes: what follows the built-in classes.
FUNCTION Tail(cList)
   LOCAL n
   n = AT("DataModRef", cList)
   RETURN IIF(n > 0, SUBSTR(cList, n + 11), cList)
