* An Editor's own context menu: a right click shows it while popupEnable is
* on (a form's popupMenu would show instead); it turns wrap and evalTags
* over, and cuts, copies and pastes as typing would: a read-only Editor
* keeps its text and still copies it. With popupEnable off a right click
* shows nothing.
f = NEW Form()
f.metric = 6
f.move(0, 0, 300, 200)
e = NEW Editor(f)
e.move(10, 10, 200, 80)
e.value = "hello"
f.open()
TESTUI("rclick", e, 20, 20)
TESTUI("pump")
? e.wrap, e.evalTags, e.value
TESTUI("rclick", e, 60, 20)
TESTUI("pump")
? e.wrap, e.evalTags
e.modify = .F.
TESTUI("keys", "{CTRL-HOME}{SHIFT-END}")
TESTUI("rclick", e, 20, 40)
TESTUI("rclick", e, 60, 40)
? e.value
e.modify = .T.
TESTUI("keys", "{CTRL-END}")
TESTUI("rclick", e, 100, 20)
? e.value
e.popupEnable = .F.
TESTUI("rclick", e, 140, 20)
f.close()
