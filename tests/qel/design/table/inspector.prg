* The designer's link to the inspector: command 2105 shows the inspector
* for the designer (checked while shown), which shows the current field's
* object and follows the current cell; a name or a width written in the
* inspector comes into the grid through the grid's own rules (a duplicate
* name or a width out of range is refused with the grid's message and the
* old value comes back); a field chosen in the inspector becomes the
* current row, anything else the whole table; help goes to the column's
* topic; Save writes what the inspector changed.
SET DESIGN ON
CREATE TABLE parts (code CHARACTER(6), label CHARACTER(20), weight NUMERIC(6, 1))
USE parts
MODIFY STRUCTURE
? TESTUI("tabledesigner", "checked", 2105), TESTUI("tabledesigner", "checked", 3103)
TESTUI("command", 2105)
? TESTUI("tabledesigner", "checked", 2105), TESTUI("inspectorcaption"), TESTUI("expandall", .T.)
? TESTUI("rowvalue", "fieldName"), TESTUI("rowvalue", "length")
TESTUI("tabledesigner", "down")
? TESTUI("tabledesigner", "current"), TESTUI("rowvalue", "fieldName")
* A new name and a new width from the inspector.
? TESTUI("row", "fieldName", "title")
TESTUI("pump")
? TESTUI("tabledesigner", "cell", 1, 1), TESTUI("rowvalue", "fieldName")
? TESTUI("row", "length", "30")
TESTUI("pump")
? TESTUI("tabledesigner", "cell", 1, 3), TESTUI("rowvalue", "length")
* Refused: a name another field has, a width out of the type's range.
? TESTUI("row", "fieldName", "CODE")
TESTUI("pump")
? TESTUI("tabledesigner", "cell", 1, 1), TESTUI("rowvalue", "fieldName")
? TESTUI("row", "length", "300")
TESTUI("pump")
? TESTUI("tabledesigner", "cell", 1, 3), TESTUI("rowvalue", "length")
* Chosen in the inspector: a field's row, then the table.
? TESTUI("tabledesigner", "select", 2), TESTUI("rowvalue", "fieldName")
? TESTUI("tabledesigner", "select", -1), TESTUI("inspectorcaption")
? TESTUI("tabledesigner", "select", 0), TESTUI("rowvalue", "fieldName")
* Help on the current column.
TESTUI("tabledesigner", "place", 2, 3)
TESTUI("command", 2301)
? TESTUI("tabledesigner", "help")
TESTUI("tabledesigner", "place", 0, 1)
TESTUI("command", 2301)
? TESTUI("tabledesigner", "help")
TESTUI("command", 2018)
? TESTUI("tabledesigner", "close")
USE parts
APPEND BLANK
? FIELD(1), FIELD(2), LEN(title), FIELD(3)
* A designer opened while the inspector is shown has it follow; 2105 hides it.
MODIFY STRUCTURE
? TESTUI("inspectorcaption"), TESTUI("rowvalue", "fieldName")
TESTUI("command", 2105)
? TESTUI("tabledesigner", "checked", 2105)
? TESTUI("tabledesigner", "close")
* A new table's name comes into the inspector's caption when it is saved.
CREATE
TESTUI("command", 2105)
? TESTUI("inspectorcaption")
TESTUI("keys", "id{TAB}")
TESTUI("command", 2018)
? TESTUI("inspectorcaption"), TESTUI("rowvalue", "fieldName")
? TESTUI("tabledesigner", "close")
