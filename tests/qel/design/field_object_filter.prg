* The dataLink builder of a control on a form with a Query offers the
* query's fields that suit the control: a check box its logical fields
* only (NAME is not listed, OK is taken).
CREATE TABLE people (name CHAR(20), age NUMERIC(3, 0), ok BOOLEAN)
USE
f = NEW Form()
f.q = NEW Query()
f.q.parent = f
f.q.sql = "select * from people"
f.q.active = .T.
f.CB = NEW CheckBox(f)
d = NEW Designer(f, "p.wfm")
d.inspector = .T.
d.selection = f.CB
? TESTUI("expandall", .T.) > 0
? TESTUI("builder", "dataLink")
? TESTUI("builder", "dataLink"), f.CB.dataLink.fieldName
d.inspector = .F.
