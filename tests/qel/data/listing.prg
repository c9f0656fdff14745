* LIST and DISPLAY of records: record numbers, OFF, headings, DISPLAY at the
* end of the table, scopes and conditions; DISPLAY STRUCTURE IN another area
* leaves the selection as it was.
USE people
LIST
SET HEADINGS ON
LIST OFF
GO TOP
LIST NEXT 2
GO TOP
LIST FOR age > 30 WHILE name <> "CID"
GO BOTTOM
SKIP
DISPLAY
? "end", EOF()
SET HEADINGS OFF
GO 2
DISPLAY
LIST REST
SELECT 2
USE crew
SELECT 1
DISPLAY STRUCTURE IN crew
? ALIAS(), WORKAREA()
