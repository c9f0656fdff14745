* CREATE opens the table designer on a new, untitled table: names typed (in capitals
* for a table that keeps none), types chosen by their first letter, widths
* and decimals typed, Tab from cell to cell (past the last row a field is
* added), an ascending index on NAME; Save asks for the file and creates
* the table with its production index, leaving the blank last row out.
SET DESIGN ON
d1 = NEW Designer()
d1.onNotify = {|notice, table| Heard("d1", notice, table)}
d2 = NEW Designer()
d2.onNotify = {|notice, table| Heard("d2", notice, table)}
CREATE
? TESTUI("tabledesigner", "open"), TESTUI("tabledesigner", "title")
? TESTUI("tabledesigner", "rows"), TESTUI("tabledesigner", "current"), TESTUI("tabledesigner", "status")
? TESTUI("tabledesigner", "type", "name"), TESTUI("tabledesigner", "tab"), TESTUI("tabledesigner", "current")
? TESTUI("tabledesigner", "choose", "c"), TESTUI("tabledesigner", "tab")
? TESTUI("tabledesigner", "type", "20"), TESTUI("tabledesigner", "tab"), TESTUI("tabledesigner", "current")
? TESTUI("tabledesigner", "index", 1), TESTUI("tabledesigner", "cell", 0, 5)
? TESTUI("tabledesigner", "tab"), TESTUI("tabledesigner", "rows"), TESTUI("tabledesigner", "current")
? TESTUI("tabledesigner", "type", "Amount"), TESTUI("tabledesigner", "tab"), TESTUI("tabledesigner", "choose", "N")
? TESTUI("tabledesigner", "tab"), TESTUI("tabledesigner", "type", "10"), TESTUI("tabledesigner", "tab")
? TESTUI("tabledesigner", "current"), TESTUI("tabledesigner", "type", "2"), TESTUI("tabledesigner", "tab")
? TESTUI("tabledesigner", "tab"), TESTUI("tabledesigner", "type", "joined"), TESTUI("tabledesigner", "tab")
? TESTUI("tabledesigner", "choose", "D"), TESTUI("tabledesigner", "tab"), TESTUI("tabledesigner", "current")
? TESTUI("tabledesigner", "tab"), TESTUI("tabledesigner", "rows"), TESTUI("tabledesigner", "status")
* Save: the file dialog names the table.
? TESTUI("tabledesigner", "command", 2018), FILE("customer.dbf"), FILE("customer.mdx")
? TESTUI("tabledesigner", "title"), TESTUI("tabledesigner", "rows"), TESTUI("tabledesigner", "cell", 3, 1)
FOR i = 0 TO 2
   ? TESTUI("tabledesigner", "cell", i, 1), TESTUI("tabledesigner", "cell", i, 2), ;
     TESTUI("tabledesigner", "cell", i, 3), TESTUI("tabledesigner", "cell", i, 4), TESTUI("tabledesigner", "cell", i, 5)
NEXT
* Closing asks nothing more; the new table is opened in the work area and
* every Designer hears of it.
? TESTUI("tabledesigner", "close"), TESTUI("tabledesigner", "open"), ALIAS()
APPEND BLANK
REPLACE name WITH "Zoe", amount WITH 12.5
APPEND BLANK
REPLACE name WITH "Ann", amount WITH 3
SET ORDER TO TAG name
SEEK "Ann"
? FOUND(), RECNO(), amount
USE

FUNCTION Heard(who, notice, table)
   ? who, notice, table
   RETURN .T.
