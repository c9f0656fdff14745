* CREATE opens the table designer's window: the field list with its
* editors over the current cell. A field row is typed through the window's
* keys (names into the name editor, types chosen by their first letter in
* the type combo, widths and decimals typed, Tab and Enter from cell to
* cell, Down in the index combo choosing Ascend); Save creates the table,
* whose structure is then listed.
SET DESIGN ON
CREATE
? TESTUI("windows")
? TESTUI("class", "active"), TESTUI("tabledesigner", "current")
TESTUI("keys", "name{TAB}c{TAB}20{TAB}{DOWN}{TAB}")
? TESTUI("tabledesigner", "current"), TESTUI("tabledesigner", "rows")
? TESTUI("tabledesigner", "cell", 0, 1), TESTUI("tabledesigner", "cell", 0, 2), TESTUI("tabledesigner", "cell", 0, 3), TESTUI("tabledesigner", "cell", 0, 5)
* A digit typed first where names begin with a letter only beeps; lower
* case goes in as capitals.
b = TESTUI("beeps")
TESTUI("keys", "1amount{TAB}n{ENTER}10{TAB}2{TAB}")
? TESTUI("beeps") - b, TESTUI("tabledesigner", "current"), TESTUI("tabledesigner", "cell", 1, 1)
? TESTUI("tabledesigner", "cell", 1, 2), TESTUI("tabledesigner", "cell", 1, 3), TESTUI("tabledesigner", "cell", 1, 4)
* A date has a fixed width: Tab goes from the type straight to the index.
TESTUI("keys", "{TAB}joined{TAB}d{TAB}")
? TESTUI("tabledesigner", "current")
* The window as the user sees it: three rows, the cells that cannot be
* entered in grey, the index combo over the current cell.
TESTUI("snapshot", "active", "window.png")
? "picture", iif(TESTUI("compare", "window.png", "golden_window.png", 16) <= 200, "as expected", "differs")
TESTUI("keys", "{TAB}")
? TESTUI("tabledesigner", "rows"), TESTUI("tabledesigner", "current"), TESTUI("tabledesigner", "status")
* Save from the window (the file dialog names the table); the blank last
* row is left out and comes back.
? TESTUI("enabled", 2018), TESTUI("enabled", 3012)
TESTUI("command", 2018)
? TESTUI("windows"), TESTUI("tabledesigner", "rows")
* Save and Close closes the window.
TESTUI("command", 2020)
? TESTUI("tabledesigner", "open"), TESTUI("windows")
SET CENTURY OFF
USE customer
DISPLAY STRUCTURE
USE
