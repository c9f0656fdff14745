* The name editor's caret goes where the name was clicked (after the
* character nearest to the click) and typing goes in there; a cell reached
* by the keyboard has its whole text replaced by the first character.
* Alt+Down opens a combo's list instead of moving the row. While a column
* edge is dragged an inverted line follows the pointer. A resized designer
* cuts its list to whole rows.
SET DESIGN ON
CREATE TABLE parts (code CHARACTER(6), label CHARACTER(20), weight NUMERIC(6, 1))
USE parts
MODIFY STRUCTURE
* Rows are 22 pixels under a 22-pixel header strip; the name column starts at 40.
TESTUI("click", "active", 40 + 5 + 14, 22 + 22 + 10)
TESTUI("keys", "z")
? TESTUI("tabledesigner", "current"), TESTUI("tabledesigner", "editor")
TESTUI("keys", "{LEFT}{BACKSPACE}")
? TESTUI("tabledesigner", "editor")
TESTUI("keys", "{TAB}{SHIFT-TAB}")
? TESTUI("tabledesigner", "cell", 1, 1), TESTUI("tabledesigner", "current")
* Far right of the text: at its end.
TESTUI("click", "active", 40 + 110, 22 + 10)
TESTUI("keys", "x")
? TESTUI("tabledesigner", "current"), TESTUI("tabledesigner", "editor")
TESTUI("keys", "{BACKSPACE}{TAB}")
* By the keyboard: the whole text goes.
TESTUI("keys", "{SHIFT-TAB}q")
? TESTUI("tabledesigner", "editor")
TESTUI("keys", "{BACKSPACE}code{TAB}")
? TESTUI("tabledesigner", "current")
TESTUI("keys", "{ALT-DOWN}")
? TESTUI("tabledesigner", "current"), TESTUI("tabledesigner", "dropped")
TESTUI("keys", "{ESC}")
? TESTUI("tabledesigner", "dropped")
TESTUI("keys", "{DOWN}")
? TESTUI("tabledesigner", "current"), TESTUI("tabledesigner", "cell", 0, 2)
* The inverted line over the name column's right edge dragged to x 130,
* then to 120: it goes from 130 as it comes at 120.
before = TESTUI("pixel", "active", 130, 22 + 44 + 10)
TESTUI("down", "active", 160, 22 + 44 + 10)
TESTUI("move", "active", 130, 22 + 44 + 10)
? before, TESTUI("pixel", "active", 130, 22 + 44 + 10)
TESTUI("move", "active", 120, 22 + 44 + 10)
? TESTUI("pixel", "active", 130, 22 + 44 + 10) == before, TESTUI("pixel", "active", 120, 22 + 44 + 10)
TESTUI("up", "active", 120, 22 + 44 + 10)
? TESTUI("tabledesigner", "columns")
* Whole rows: the list's height is the header and whole rows.
? TESTUI("tabledesigner", "resize", 500, 300), TESTUI("tabledesigner", "resize", 500, 211)
? TESTUI("tabledesigner", "close")
