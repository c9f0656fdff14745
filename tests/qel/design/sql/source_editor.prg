* The SQL designer's source editor: 2128 shows the statement as text in
* a method editor; what is typed there is loaded into the designer when
* the designer is active again. Open as the designer closed, the source
* editor opens with the next designer (the FormDesigner MethodEditor
* setting).
CREATE TABLE people (name CHAR(20), age NUMERIC(3, 0))
h = FCREATE("older.sql")
n = FWRITE(h, "SELECT * FROM people")
FCLOSE(h)
SET DESIGN ON
MODIFY QUERY older
TESTUI("pump")
? TESTUI("sqldesigner", "sql"), "/", TESTUI("windows")
? TESTUI("sqldesigner", "command", 2128), TESTUI("windows")
TESTUI("keys", "{END} WHERE age > 35")
TESTUI("framecommand", 2128)
TESTUI("pump")
? TESTUI("sqldesigner", "sql"), TESTUI("sqldesigner", "modified")
? TESTUI("sqldesigner", "close"), TESTUI("windows")
MODIFY QUERY older
TESTUI("pump")
? TESTUI("sqldesigner", "sql"), "/", TESTUI("windows")
? TESTUI("sqldesigner", "close")
