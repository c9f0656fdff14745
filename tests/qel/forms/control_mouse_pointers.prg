* A control's mousePointer is the cursor over it, whatever the window would
* show of its own and whatever the form's is; a control without one keeps
* its window's cursor (an EntryField the I-beam), and the form's cursor
* shows over the form alone. A change while the mouse is
* over the control shows at once; back to 0 the window's own comes back.
f = NEW Form()
f.metric = 6
f.move(0, 0, 300, 220)
f.mousePointer = 10
b = NEW PushButton(f)
b.move(10, 10, 80, 24)
b.mousePointer = 2
e = NEW EntryField(f)
e.value = "text"
e.move(10, 50, 120, 22)
p = NEW EntryField(f)
p.value = "busy"
p.move(10, 90, 120, 22)
p.mousePointer = 11
l = NEW TextLabel(f)
l.text = "label"
l.move(150, 10, 60, 20)
l.mousePointer = 8
f.open()
TESTUI("move", b)
? "button", TESTUI("cursor")
TESTUI("move", e)
? "plain entry", TESTUI("cursor")
TESTUI("move", p)
? "busy entry", TESTUI("cursor")
TESTUI("move", l)
? "label", TESTUI("cursor")
TESTUI("move", f, 250, 180)
? "form", TESTUI("cursor")
TESTUI("move", e)
e.mousePointer = 12
? "changed over it", TESTUI("cursor")
TESTUI("move", e, 30, 11)
? "moved in it", TESTUI("cursor")
e.mousePointer = 0
TESTUI("move", e, 40, 11)
? "back to none", TESTUI("cursor")
f.close()
