* An update set takes a table name as the program gave it: a text that is
* no table (a pattern, an SQL statement) is reported by the engine as a
* missing table, never answered with a file dialog.
CREATE TABLE people (name CHAR(10), age NUMERIC(3,0))
INSERT INTO people VALUES ("ANN", 30)
INSERT INTO people VALUES ("BOB", 45)
u = NEW UpdateSet()
u.destination = "copy1"
names = {"select * from people", "peo*", "nosuch"}
FOR i = 1 TO ALEN(names)
   u.source = names[i]
   TRY
      ? u.append()
   CATCH (Exception e)
      ? e.code, e.message
   ENDTRY
NEXT
u.source = "people"
? u.copy()
q = NEW Query("select * from people where age > 40")
u.source = q.rowset
? u.append()
* A table to be written is never one a pattern names: the name is refused
* as a bad file name and no file is made.
u.source = "people"
targets = {"a*b", "c?d.dbf"}
FOR i = 1 TO ALEN(targets)
   u.destination = targets[i]
   TRY
      ? u.copy()
   CATCH (Exception e)
      ? e.code, e.message
   ENDTRY
NEXT
