* The field list's mouse: a column's right edge dragged left of its own
* left edge leaves a 7-pixel column; a row dragged by its number moves one
* row for each mouse move and stays current; a column title dragged over
* its neighbours swaps with one at a time and never reaches position 0;
* a click places the current cell (the first enterable column from the
* one clicked); with one field the number column offers no row drag.
SET DESIGN ON
CREATE TABLE parts (code CHARACTER(6), label CHARACTER(20), weight NUMERIC(6, 1))
USE parts
MODIFY STRUCTURE
* Opened without a rectangle: 500 x 300 pixels, its left at half of
* (the main window's width - 500), at the top.
r = TESTUI("tabledesigner", "rect")
? r, VAL(SUBSTR(r, RAT(" ", r))) - VAL(SUBSTR(r, AT(" ", r)))
? TESTUI("tabledesigner", "columns")
* Rows are 22 pixels under a 22-pixel header strip.
TESTUI("click", "active", 200, 22 + 22 * 2 + 10)
? TESTUI("tabledesigner", "current")
TESTUI("click", "active", 400, 22 + 10)
? TESTUI("tabledesigner", "current")
* The name column's right edge (160) dragged to x 20, in a row without
* the editor.
TESTUI("down", "active", 160, 22 + 22 + 10)
TESTUI("move", "active", 20, 22 + 22 + 10)
TESTUI("up", "active", 20, 22 + 22 + 10)
? TESTUI("tabledesigner", "columns")
* WEIGHT (row 2) dragged by its number to row 0: one row per move.
TESTUI("down", "active", 10, 22 + 22 * 2 + 10)
? TESTUI("tabledesigner", "dragframe")
TESTUI("move", "active", 10, 22 + 10)
? TESTUI("tabledesigner", "cell", 1, 1), TESTUI("tabledesigner", "current"), TESTUI("tabledesigner", "dragframe")
TESTUI("move", "active", 10, 22 + 10)
TESTUI("up", "active", 10, 22 + 10)
? TESTUI("tabledesigner", "cell", 0, 1), TESTUI("tabledesigner", "cell", 1, 1), TESTUI("tabledesigner", "cell", 2, 1), TESTUI("tabledesigner", "current")
* The Width title (position 3) dragged to the left edge: past the type and
* the name, never before the number.
TESTUI("down", "active", 170, 10)
TESTUI("move", "active", 100, 10)
? TESTUI("tabledesigner", "columns"), TESTUI("tabledesigner", "dragframe")
TESTUI("move", "active", 44, 10)
TESTUI("move", "active", 5, 10)
TESTUI("up", "active", 5, 10)
? TESTUI("tabledesigner", "columns"), TESTUI("tabledesigner", "dragframe")
* Closing without saving (answered No) leaves the table as it was.
? TESTUI("tabledesigner", "close")
USE parts
? FIELD(1), FIELD(2), FIELD(3)
USE
* One field: a press on its number is a click, no drag.
CREATE
TESTUI("keys", "only")
TESTUI("down", "active", 10, 22 + 10)
TESTUI("move", "active", 10, 22 + 22 + 10)
TESTUI("up", "active", 10, 22 + 22 + 10)
? TESTUI("tabledesigner", "rows"), TESTUI("tabledesigner", "current"), TESTUI("tabledesigner", "editor")
