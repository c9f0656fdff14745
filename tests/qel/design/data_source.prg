* The data-binding builders over the work areas' tables: with no table open
* the field picker asks to open one first (No leaves the row, Yes and a
* file open it with SET VIEW TO); it lists the fields that suit the
* control; the Editor's dataLink takes a character or memo field only.
CREATE TABLE people (name CHAR(20), age NUMERIC(3, 0), ok BOOLEAN, notes BLOB(10, 1))
USE
f = NEW Form()
f.EF = NEW EntryField(f)
f.ED = NEW Editor(f)
f.CB = NEW CheckBox(f)
d = NEW Designer(f, "p.wfm")
d.inspector = .T.
d.selection = f.EF
? TESTUI("expandall", .T.)
? TESTUI("builder", "dataLink"), f.EF.dataLink, ALIAS()
* The table opened for the pick is the form's view.
? TESTUI("builder", "dataLink"), f.EF.dataLink, ALIAS(), f.view
* A check box is offered logical fields only.
d.selection = f.CB
? TESTUI("expandall", .T.)
? TESTUI("builder", "dataLink"), f.CB.dataLink
* The Editor: AGE is neither character nor memo and stays in the builder;
* NOTES is taken.
d.selection = f.ED
? TESTUI("expandall", .T.)
? TESTUI("builder", "dataLink"), f.ED.dataLink
d.inspector = .F.
