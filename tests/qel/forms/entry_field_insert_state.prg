* The insert state is the program's one: Insert in a field switches it for
* every field of every form and for _app.insert, which the typing-mode
* pane shows, and setting _app.insert switches the fields back. In
* overwrite state a digit typed over a selected number is inserted, and
* the next one goes on into the decimals rather than against the point.
* Typed in insert state, a text keeps to its picture's positions: a
* character typed at Home pushes the last one out, and none goes past the
* template's end.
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
h = NEW Form()
n = NEW EntryField(h)
n.picture = "999.99"
n.value = 1.25
h.open()
_app.insert = .F.
TESTUI("keys", "3")
? "[" + TESTUI("text", n) + "]"
TESTUI("keys", "4{TAB}")
? "[" + TESTUI("text", n) + "]", n.value
_app.insert = .T.
h.close()
k = NEW Form()
p = NEW EntryField(k)
p.picture = "!99999"
p.value = "A12345"
p.selectAll = .F.
q = NEW EntryField(k)
q.picture = "!99999"
q.value = ""
q.selectAll = .F.
k.open()
p.setFocus()
TESTUI("keys", "{HOME}B")
? "[" + TESTUI("text", p) + "]", p.value
q.setFocus()
TESTUI("keys", "{HOME}c1234567")
? "[" + TESTUI("text", q) + "]", q.value, TESTUI("focus") == q
k.close()
