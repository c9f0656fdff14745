* The Browse's alias builder: with no table open it asks to open one first
* (No changes nothing; Yes and a file open it with SET VIEW TO, and it
* becomes the form's view); the aliases in use are listed, the table button
* opens another one to choose; Cancel keeps the alias.
CREATE TABLE people (name CHAR(20))
CREATE TABLE towns (name CHAR(20))
CLOSE TABLES
f = NEW Form()
f.B = NEW Browse(f)
d = NEW Designer(f, "p.wfm")
d.inspector = .T.
d.selection = f.B
? TESTUI("expandall", .T.) > 0
? TESTUI("builder", "alias"), f.B.alias, ALIAS()
? TESTUI("builder", "alias"), f.B.alias, ALIAS(), f.view
? TESTUI("builder", "alias"), f.B.alias, f.view
? TESTUI("builder", "alias"), f.B.alias
d.inspector = .F.
