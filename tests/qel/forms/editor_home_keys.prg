* Ctrl+Home and Home in an Editor stay in it: the caret goes to the start
* of the text or of the line, and the form keeps the Editor focused (the
* form acts on Ctrl+Home only for its report viewer pages).
f = NEW Form()
f.metric = 6
f.move(0, 0, 300, 200)
x = NEW EntryField(f)
x.top = 100
e = NEW Editor(f)
e.move(0, 0, 200, 80)
e.value = "first line" + CHR(13) + CHR(10) + "second"
f.open()
TESTUI("pump")
TESTUI("keys", "{TAB}{CTRL-END}{CTRL-HOME}A")
? TESTUI("focus") == e, f.activeControl == e
TESTUI("keys", "{CTRL-END}{HOME}B")
? TESTUI("focus") == e
? e.value
f.close()
* The same in an Editor inside a Container.
g = NEW Form()
g.metric = 6
c = NEW Container(g)
c.move(0, 0, 250, 120)
d = NEW Editor(c)
d.move(0, 0, 200, 80)
d.value = "one" + CHR(13) + CHR(10) + "two"
g.open()
TESTUI("pump")
d.setFocus()
TESTUI("keys", "{CTRL-END}{CTRL-HOME}C")
? TESTUI("focus") == d, d.value
g.close()
