* A close asked of the window (Ctrl+F4 of an MDI form, Alt+F4 of a form
* with a window of its own): the text still
* being typed is committed first, then the form closes only when canClose
* agrees; the control that has the focus loses it before the form does.
PUBLIC f, answer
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
e.onLostFocus = {; ? "field loses the focus"}
f.onLostFocus = {; ? "form loses the focus"}
f.open()
answer = .F.
TESTUI("keys", "Ann{CTRL-F4}")
? "open", f.hWnd <> 0, TRIM(q.rowset.fields["name"].value)
answer = .T.
TESTUI("keys", "{CTRL-F4}")
? "open", f.hWnd <> 0
q.active = .F.
f.mdi = .F.
f.open()
answer = .F.
TESTUI("keys", "{ALT-F4}")
? "open", f.hWnd <> 0
answer = .T.
TESTUI("keys", "{ALT-F4}")
? "open", f.hWnd <> 0

FUNCTION Asked
? "asked"
RETURN answer
