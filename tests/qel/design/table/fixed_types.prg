* A table of double, long and autoincrement fields is saved by the table
* designer (they have one width and no decimals of their own): the save
* works and the records keep their values.
SET DESIGN ON
USE bnum
LIST
MODIFY STRUCTURE
? TESTUI("tabledesigner", "command", 2018)
? TESTUI("tabledesigner", "close")
USE bnum
? FCOUNT(), FIELD(1), FIELD(2), FIELD(3)
LIST
USE
