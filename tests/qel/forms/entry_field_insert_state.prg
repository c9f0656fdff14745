* The insert state is the program's one: Insert in a field switches it for
* every field of every form and for _app.insert, which the typing-mode
* pane shows, and setting _app.insert switches the fields back.
f = NEW Form()
a = NEW EntryField(f)
a.value = "abcdef"
a.selectAll = .F.
g = NEW Form()
b = NEW EntryField(g)
b.value = "uvwxyz"
b.selectAll = .F.
f.open()
? _app.insert
TESTUI("keys", "{INS}X")
? _app.insert, TRIM(TESTUI("text", a))
f.close()
g.open()
TESTUI("keys", "Q")
? TRIM(TESTUI("text", b))
_app.insert = .T.
TESTUI("keys", "R")
? _app.insert, TRIM(TESTUI("text", b))
g.close()
