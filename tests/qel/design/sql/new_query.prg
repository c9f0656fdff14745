* CREATE QUERY opens the SQL designer on a new query with the add-table
* dialog up; an empty statement is refused and nothing is written; the
* chosen table goes into the statement, Save asks the file's name and
* writes the statement alone (the default database), the title follows
* the file; Run saves, closes the designer and shows the answer; every
* Designer hears of the close once.
SET DESIGN ON
CREATE TABLE customer (name CHAR(10), city CHAR(10))
USE customer
APPEND BLANK
REPLACE name WITH "Ann", city WITH "Boston"
APPEND BLANK
REPLACE name WITH "Bob", city WITH "Denver"
USE
d1 = NEW Designer()
d1.onNotify = {|notice, file| Heard("d1", notice, file)}
d2 = NEW Designer()
d2.onNotify = {|notice, file| Heard("d2", notice, file)}
CREATE QUERY
? TESTUI("sqldesigner", "open"), TESTUI("sqldesigner", "title"), TESTUI("sqldesigner", "edits")
* The add-table dialog, posted by the new query, closed with nothing added.
TESTUI("pump")
? "[" + TESTUI("sqldesigner", "sql") + "]", TESTUI("sqldesigner", "modified")
? TESTUI("sqldesigner", "command", 2018), FILE("custlist.sql"), TESTUI("sqldesigner", "title")
* Add Table: customer.dbf from the current folder.
? TESTUI("sqldesigner", "command", 2900), Unwork(TESTUI("sqldesigner", "sql")), TESTUI("sqldesigner", "modified")
? TESTUI("sqldesigner", "command", 2018), TESTUI("sqldesigner", "modified"), TESTUI("sqldesigner", "title")
? FILE("custlist.sql"), TESTUI("sqldesigner", "library")
? Unwork(FileText("custlist.sql")), FileText("custlist.sql") == TESTUI("sqldesigner", "sql")
* Run: saved, closed without a question, the answer in a browse form.
? Unwork(TESTUI("sqldesigner", "load", "SELECT name FROM customer WHERE city = 'Denver'"))
? TESTUI("sqldesigner", "command", 3104), TESTUI("sqldesigner", "open"), TESTUI("sqldesigner", "library")
? RECCOUNT(), name
? Unwork(FileText("custlist.sql"))
TESTUI("pump")

FUNCTION Heard(who, notice, file)
   ? who, notice, Unwork(file)
   RETURN .T.

FUNCTION FileText(file)
   LOCAL h, s
   h = FOPEN(file)
   s = FREAD(h, 500)
   FCLOSE(h)
   RETURN s

* The work folder, as the program and as a Windows path name it, as <work>.
FUNCTION Unwork(s)
   LOCAL w
   w = SET("DIRECTORY")
   s = Swap(s, w, "<work>")
   RETURN Swap(s, "C:" + Swap(w, "/", "\"), "<work>")

FUNCTION Swap(s, old, repl)
   LOCAL at
   at = AT(UPPER(old), UPPER(s))
   DO WHILE at > 0
      s = STUFF(s, at, LEN(old), repl)
      at = AT(UPPER(old), UPPER(s))
   ENDDO
   RETURN s
