* While its form is designed a Grid edits nothing, whatever allowEditing
* says: the focus opens no cell editor, though allowEditing reads back
* what the program set. The same form run opens the editor.
CREATE TABLE people (name CHAR(20), age NUMERIC(3, 0))
USE people
APPEND BLANK
REPLACE name WITH "Ann", age WITH 30
USE
SET DESIGN ON
MODIFY FORM gridform.wfm
f = TESTUI("designed")
f.g.allowEditing = .T.
? "designed", f.g.allowEditing
f.g.setFocus()
? "editor window", f.g.columns["NAME"].editorControl.hWnd <> 0
f.close()
SET DESIGN OFF
SET PROCEDURE TO gridform.wfm ADDITIVE
r = NEW GridForm()
r.open()
r.g.setFocus()
? "running", r.g.allowEditing
? "editor window", r.g.columns["NAME"].editorControl.hWnd <> 0
r.close()
