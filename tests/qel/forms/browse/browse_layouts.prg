* The layout commands of a browse form: marked as the form shows its
* records, they rebuild it in another layout over the same records and the
* same current record (3106 columnar, 3110 the next: the form layout, then
* the grid again); an ordinary form has them disabled.
CREATE TABLE people (name CHAR(20), age NUMERIC(3, 0))
USE people
APPEND BLANK
REPLACE name WITH "Ann", age WITH 30
APPEND BLANK
REPLACE name WITH "Bob", age WITH 40
GO 2
BROWSE
f = TESTUI("focus").form
? TESTUI("update", f, 3105), "/", TESTUI("update", f, 3106), "/", TESTUI("update", f, 3110)
done = TESTUI("command", f, 3106)
f = TESTUI("focus").form
? f.first.className, f.first.before.className, TESTUI("update", f, 3106), RECNO()
? f.first.before.value
done = TESTUI("command", f, 3110)
f = TESTUI("focus").form
? f.first.className, f.first.top, f.first.before.top, TESTUI("update", f, 3107)
done = TESTUI("command", f, 3110)
f = TESTUI("focus").form
? f.first.className, TESTUI("update", f, 3105), RECNO()
f.close()
o = NEW Form()
o.open()
? TESTUI("update", o, 3105), "/", TESTUI("update", o, 3110)
o.close()
USE
