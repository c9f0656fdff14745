* The edit commands of a running form go to its focused control: Copy is
* enabled only while the EntryField has a selection, Cut and Paste also not
* while its field is read-only, Paste only while the clipboard holds text;
* Select All selects the whole text and is disabled while all of it is
* selected. Without a focused control every edit
* command is disabled and does nothing.
CREATE TABLE people (name CHAR(10))
INSERT INTO people VALUES ('Ann')
q = NEW Query()
q.sql = "select * from people"
q.active = .T.
PUBLIC f
f = NEW Form("People")
f.rowset = q.rowset
e1 = NEW EntryField(f)
e1.dataLink = q.rowset.fields["name"]
f.open()
DO States WITH "focused"
TESTUI("keys", "{HOME}")
DO States WITH "no selection"
TESTUI("command", f, 57642)
DO States WITH "select all"
e1.copy()
DO States WITH "copied"
q.rowset.fields["name"].readOnly = .T.
q.rowset.first()
DO States WITH "read-only"
f.close()

g = NEW Form("Empty")
g.open()
f = g
DO States WITH "no control"
TESTUI("command", g, 57642)
g.close()

PROCEDURE States(title)
  ? title, "copy", TESTUI("update", f, 57634), "cut", TESTUI("update", f, 57635), ;
    "paste", TESTUI("update", f, 57637), "all", TESTUI("update", f, 57642)
RETURN
