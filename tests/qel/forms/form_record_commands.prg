* The record commands of a form's menus over its rowset: Previous on the
* first row and Next on the last stay there, First and Last go there, the
* state pane and the Locate and Filter items follow the rowset's state, and
* a locate that finds nothing says so and steps back. Without a rowset the
* same commands move the current work area's table.
CREATE TABLE people (name CHAR(10))
INSERT INTO people VALUES ('Ann')
INSERT INTO people VALUES ('Bob')
INSERT INTO people VALUES ('Cid')
q = NEW Query()
q.sql = "select * from people"
q.active = .T.
PUBLIC f, r
f = NEW Form("People")
r = q.rowset
f.rowset = r
e1 = NEW EntryField(f)
e1.dataLink = r.fields["name"]
f.open()
DO Run WITH 3170
DO Run WITH 3173
DO Run WITH 3171
DO Run WITH 3172
? "pane", TESTUI("update", f, 30014), TESTUI("update", f, 3170)
? "locate", TESTUI("update", f, 2162), "filter", TESTUI("update", f, 2167)
TESTUI("command", f, 2162)
? "pane", r.state, TESTUI("update", f, 30014), TESTUI("update", f, 2162)
r.fields["name"].value = "Zed"
TESTUI("command", f, 2162)
? "not found", r.state, TRIM(r.fields["name"].value)
TESTUI("command", f, 2167)
? "pane", r.state, TESTUI("update", f, 30014), TESTUI("update", f, 2167)
r.abandon()
r.beginAppend()
? "pane", r.state, TESTUI("update", f, 30014)
r.abandon()
r.beginEdit()
? "pane", r.state, TESTUI("update", f, 30014)
r.abandon()
r.last()
r.next()
? "pane", r.endOfSet, TESTUI("update", f, 30014)
f.close()

* A form without a rowset: the table of the current work area moves.
g = NEW Form("Plain")
g.open()
? "no rowset", TESTUI("update", g, 3171), TESTUI("update", g, 30014)
USE people
? "table", TESTUI("update", g, 3171)
TESTUI("command", g, 3173)
? RECNO(), TRIM(name)
TESTUI("command", g, 3171)
? RECNO(), TRIM(name), EOF()
TESTUI("command", g, 3172)
TESTUI("command", g, 3170)
? RECNO(), TRIM(name)
TESTUI("command", g, 3171)
? RECNO(), TRIM(name)
USE
g.close()

PROCEDURE Run(id)
  TESTUI("command", f, id)
  ?? STR(id, 5), TRIM(r.fields["name"].value), r.endOfSet
  ?
RETURN
