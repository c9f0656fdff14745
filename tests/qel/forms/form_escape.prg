* Escape in a control of an open form: with escExit it closes the form once
* canClose agrees, asking once, and the row being edited is given up; without
* escExit the form stays.
PUBLIC f
CREATE TABLE people (name CHAR(10))
INSERT INTO people VALUES ('Bob')
q = NEW Query()
q.sql = "select * from people"
q.active = .T.
f = NEW Form("Orders")
f.onClose = {; ? "close"}
f.canClose = {|| Asked()}
e = NEW EntryField(f)
e.dataLink = q.rowset.fields["name"]
f.escExit = .F.
f.open()
TESTUI("keys", "Ann{ESC}")
? "open", f.hWnd <> 0
f.escExit = .T.
TESTUI("keys", "{ESC}")
? "open", f.hWnd <> 0, TRIM(q.rowset.fields["name"].value)
q.active = .F.
* A top-level form without controls takes the focus itself, so that its
* keys reach it: Escape closes it.
g = NEW Form("Empty")
g.mdi = .F.
g.onClose = {; ? "close empty"}
g.open()
? TESTUI("focus") == g
TESTUI("keys", "{ESC}")
? "open", g.hWnd <> 0

FUNCTION Asked
? "asked"
RETURN .T.
