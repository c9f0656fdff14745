* Custom properties of a level-7 table's fields in the inspector: 2096 adds
* one through the name-and-value dialog, 2097 edits the current row's, 2098
* deletes it; they are saved with the table as its field attributes and
* come back when the table is designed again. A name the field already
* answers, or one that is no word, is refused; a level-4 table takes none.
SET DESIGN ON
CREATE TABLE parts7 (code CHAR(6) NOT NULL, qty NUMERIC(5))
USE parts7
MODIFY STRUCTURE
TESTUI("command", 2105)
TESTUI("expandall", .T.)
? TESTUI("rowvalue", "fieldName"), TESTUI("inspectorcommand", 2096), TESTUI("inspectorcommand", 2097)
* Two added (a value with ";" and ":" kept whole), then one edited.
? TESTUI("inspectorcommand", 2096, .T.), TESTUI("rowvalue", "caption")
? TESTUI("inspectorcommand", 2096, .T.), TESTUI("rowvalue", "unit")
TESTUI("editrow", "caption")
? TESTUI("inspectorcommand", 2097), TESTUI("inspectorcommand", 2098)
? TESTUI("inspectorcommand", 2097, .T.), TESTUI("rowvalue", "caption")
* Refused: a member of the field, a name that is no word; cancelled.
FOR n = 1 TO 2
   TRY
      TESTUI("inspectorcommand", 2096, .T.)
   CATCH (Exception e)
      ? e.code, e.message
   ENDTRY
NEXT
? TESTUI("inspectorcommand", 2096, .T.), TESTUI("rowvalue", "length")
* The second field: one added, then deleted again.
TESTUI("tabledesigner", "down")
? TESTUI("rowvalue", "fieldName"), TESTUI("inspectorcommand", 2096, .T.), TESTUI("rowvalue", "note")
TESTUI("editrow", "note")
? TESTUI("inspectorcommand", 2098, .T.), TESTUI("rowvalue", "note")
? TESTUI("tabledesigner", "command", 2018)
? TESTUI("tabledesigner", "close")
* Read back: by a table definition, then by the designer.
USE
t = NEW TableDef()
t.tableName = "parts7"
t.load()
? t.fields[1].caption, "|" + t.fields[1].unit + "|", TYPE("t.fields[2].note")
RELEASE t
USE parts7
MODIFY STRUCTURE
? TESTUI("rowvalue", "fieldName"), TESTUI("rowvalue", "caption")
* Deleted and saved: the table keeps only the unit.
TESTUI("editrow", "caption")
? TESTUI("inspectorcommand", 2098, .T.)
? TESTUI("tabledesigner", "command", 2018)
? TESTUI("tabledesigner", "close")
USE
* A level-4 table's fields take no custom properties.
CREATE TABLE plain (code CHARACTER(6))
USE plain
MODIFY STRUCTURE
? TESTUI("rowvalue", "fieldName"), TESTUI("inspectorcommand", 2096)
? TESTUI("tabledesigner", "close")
